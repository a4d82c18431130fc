#include "editors/RecordEditor.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "editors/Fields.h"
#include "editors/TakeBack.h"
#include "text/CodePointName.h"

namespace voska {

namespace {

char lowerCase(std::uint8_t code) { return static_cast<char>(keys::lowerCaseLetter(code)); }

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

RecordEditor::RecordEditor(Console& console, const std::string& fileName, EntryHistory& history,
                           const RecordEditorConfig& config)
    : console_(console), config_(config), history_(history) {
    file_.openForEditing(fileName);
    saveStatus_.afterOpen(file_, console.glyphsOfTyped(fileName));
    history_.useFile(file_);
}

void RecordEditor::run() {
    record_ = 1;
    drawMain();
    for (;;) {
        const Key pressed = console_.waitKey();
        if (const auto which = takeBackKey(pressed)) {
            // The record on screen stays; the drawing shows what the file
            // holds now.
            takeBack(*which, file_, saveStatus_, history_, console_);
            drawMain();
            continue;
        }
        const Action key = actionFor(pressed);
        switch (key.action) {
        case KeyAction::Ignore:
            continue;
        case KeyAction::Next:
            // Past the last record the editor starts over at the first.
            record_ = record_ >= config_.recordCount ? 1 : record_ + 1;
            break;
        case KeyAction::Previous:
            // Before the first record it starts over too, so it stays there.
            record_ = record_ <= 1 ? 1 : record_ - 1;
            break;
        case KeyAction::Leave:
            file_.close();
            if (config_.clearOnLeave) console_.clearScreen();
            return;
        case KeyAction::Edit:
            // A file open for reading only refuses at once, before a value
            // is asked for.
            if (!saveStatus_.refusesChanges(file_, console_)) editField(record_, key.field);
            break;
        case KeyAction::Select:
            selectByNumber();
            break;
        case KeyAction::List:
            showList();
            break;
        }
        drawMain();
    }
}

// Codes first, whatever the extended flag; then the letter, lower-cased from
// A-Z only and compared as a signed byte, so that codes 128-255 order below "a".
RecordEditor::Action RecordEditor::actionFor(const Key& key) const {
    for (const CodeKey& entry : config_.codeKeys) {
        if (entry.code == key.code()) return {entry.action, 0};
    }
    if (key.empty()) return {};
    const char c = lowerCase(key.code());
    if (static_cast<signed char>(c) < 'a') return {};
    if (hasField(c)) return {KeyAction::Edit, c};
    for (const LetterKey& entry : config_.letterKeys) {
        if (c >= entry.first && c <= entry.last) return {entry.action, entry.field != 0 ? entry.field : c};
    }
    return {};
}

void RecordEditor::drawMain() {
    saveStatus_.checkFile(file_);
    drawRecord(record_);
    saveStatus_.draw(console_);
}

void RecordEditor::selectByNumber() {
    console_.printLineAt(23, 0, config_.selectPrompt);
    std::optional<std::int32_t> number;
    while (!number) number = parseLong(readLine());
    record_ = std::clamp<std::int32_t>(*number, 1, config_.recordCount);
    console_.clearScreen();
}

// One row per record, a page of listPageRows at a time under the heading,
// each page ending in a pause. It always ends at a record chosen here: by
// number after "s", otherwise record 1.
void RecordEditor::showList() {
    console_.clearScreen();
    console_.setColor(colors::Command, 0);
    printListHeading();
    int row = 0;
    for (int k = 1; k <= config_.recordCount; ++k) {
        ++row;
        console_.setColor(k % 2 == 1 ? colors::Title : colors::Label, 0);
        drawListRow(k, row);
        if (row < config_.listPageRows && k < config_.recordCount) continue;

        console_.setColor(colors::Command, 0);
        console_.printLineAt(row + 1, 0, config_.listPause);
        switch (pauseKey()) {
        case 's':
            console_.printText(config_.pauseBlank);
            console_.newLine();
            selectByNumber();
            return;
        case 'q':
            record_ = 1;
            return;
        default:
            console_.resetTextMode();
            if (k == config_.recordCount) {
                console_.setColor(colors::Label, 0);
                record_ = 1;
                return;
            }
            printListHeading();
            row = 0;
        }
    }
}

// At the cursor, which a clear has put at row 0.
void RecordEditor::printListHeading() {
    console_.printText(config_.listHeading);
    console_.newLine();
}

// The pause's key, lower-cased but not compared by code, so
// that Esc and the cursor keys count as any other key, while Del is "s" and
// PgDn "q".
char RecordEditor::pauseKey() {
    for (;;) {
        const Key key = console_.waitKey();
        if (!key.empty()) return lowerCase(key.code());
    }
}

// Asked again until the text is a valid number, as inputInteger does, but
// each line read through readLine.
std::int16_t RecordEditor::askNumber(int promptRow, std::string_view prompt) {
    console_.printLineAt(promptRow, 0, prompt);
    std::optional<std::int16_t> number;
    while (!number) number = parseInteger(readLine());
    return *number;
}

Cp437Line RecordEditor::askText(int promptRow, std::string_view prompt) {
    console_.printLineAt(promptRow, 0, prompt);
    return readLine();
}

// The echo keeps each cell's colour, so a line typed on row 24 over the
// not-saved line would show in its red among its leftover letters: the
// row is wiped first.
Cp437Line RecordEditor::readLine() {
    if (console_.row() == Screen::Rows - 1) saveStatus_.erase(console_);
    return console_.inputText();
}

void RecordEditor::save(const Field& field, int n, std::string_view label, const FieldValue& value) {
    saveEntry(file_, saveStatus_, history_, field, n, value, entryWords(config_.entryLabel, n, label));
}

void RecordEditor::saveName(const Field& field, int n, std::string_view label, const Cp437Line& typed) {
    if (typed.lacking.empty()) {
        save(field, n, label, typed.text);
        return;
    }
    saveStatus_.notice(lackingLine(typed.lacking), colors::Error);
}

void RecordEditor::printLine(ScreenLine line) { console_.printLineAt(line.row, 0, line.text); }

}  // namespace voska
