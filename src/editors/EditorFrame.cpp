#include "editors/EditorFrame.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "editors/Entry.h"
#include "editors/TakeBack.h"
#include "text/CodePointName.h"

namespace voska {

namespace {

// Row 24 for a name with characters code page 437 lacks: each named once, in
// the order typed, by its number (the screen has no glyph for it), as many
// as the row holds and then how many more.
std::string lackingLine(const std::vector<char32_t>& lacking) {
    std::vector<char32_t> named;
    for (const char32_t ch : lacking) {
        if (std::find(named.begin(), named.end(), ch) == named.end()) named.push_back(ch);
    }
    std::string line = "Not changed: code page 437 has no ";
    for (std::size_t i = 0; i < named.size(); ++i) {
        const std::string name = (i == 0 ? "" : ", ") + codePointName(named[i]);
        const std::size_t left = named.size() - i - 1;
        // Room for this name, and for the count of those after it.
        const std::string more = left == 0 ? "" : " and " + std::to_string(left) + " more";
        if (line.size() + name.size() + more.size() > MaxInputLength) {
            return line + " and " + std::to_string(left + 1) + " more";
        }
        line += name;
    }
    return line;
}

}  // namespace

EditorFrame::EditorFrame(Console& console, const std::string& fileName, EntryHistory& history,
                         std::string_view entryLabel)
    : console_(console), entryLabel_(entryLabel), history_(history) {
    file_.openForEditing(fileName);
    saveStatus_.afterOpen(file_, console.glyphsOfTyped(fileName));
    history_.useFile(file_);
}

bool EditorFrame::takeBackOn(const Key& key) {
    const auto which = takeBackKey(key);
    if (!which) return false;
    takeBack(*which, file_, saveStatus_, history_, console_);
    return true;
}

void EditorFrame::enterField(const FieldRow& row, int n, int promptRow) {
    console_.printLineAt(promptRow, 0, row.prompt);
    if (row.field->isName()) {
        saveName(*row.field, n, row.label, readLine());
        return;
    }
    std::optional<std::int16_t> number;
    while (!number) number = parseInteger(readLine());
    save(*row.field, n, row.label, *number);
}

// The echo keeps each cell's colour, so a line typed on row 24 over the
// not-saved line would show in its red among its leftover letters: the
// row is wiped first.
Cp437Line EditorFrame::readLine() {
    if (console_.row() == Screen::Rows - 1) saveStatus_.erase(console_);
    return console_.inputText();
}

// A kind with one record names no number in the history's words.
void EditorFrame::save(const Field& field, int n, std::string_view label, const FieldValue& value) {
    const int numbered = field.table.count > 1 ? n : 0;
    saveEntry(file_, saveStatus_, history_, field, n, value, entryWords(entryLabel_, numbered, label));
}

void EditorFrame::saveName(const Field& field, int n, std::string_view label, const Cp437Line& typed) {
    if (typed.lacking.empty()) {
        save(field, n, label, typed.text);
        return;
    }
    saveStatus_.notice(lackingLine(typed.lacking), colors::Error);
}

}  // namespace voska
