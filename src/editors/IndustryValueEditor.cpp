#include "editors/IndustryValueEditor.h"

#include "editors/Fields.h"
#include "editors/TakeBack.h"
#include "image/FieldAccess.h"

namespace voska {

namespace {

constexpr int TitleRow = 2;
constexpr int CommandRow = 18;
constexpr int PromptRow = 23;
constexpr int ValueColumn = 25;
// Wipes columns 25 to 75 before a value is drawn.
constexpr std::string_view ValueBlank = "                                                   ";
static_assert(ValueBlank.size() == 51);
// The one record of the block a single screen shows.
constexpr int SingleRecord = 1;

}  // namespace

void IndustryValueEditor::run(const std::string& fileName) {
    file_.openForEditing(fileName);
    status_.afterOpen(file_, console_.glyphsOfTyped(fileName));
    history_.useFile(file_);
    for (;;) {
        redraw();
        const ValueField* field = waitForField();
        if (field == nullptr) break;
        // A file open for reading only refuses at once, before a value is
        // asked for.
        if (!status_.refusesChanges(file_, console_)) enter(*field);
    }
    file_.close();
}

// Every value is read again from the file, so the screen shows what the file
// holds, not what was typed.
void IndustryValueEditor::redraw() {
    status_.checkFile(file_);
    console_.clearScreen();
    console_.setColor(colors::Title, 0);
    console_.printLineAt(TitleRow, 0, screen_.title);
    console_.setColor(colors::Label, 0);
    for (const ValueField& field : screen_.fields) console_.printLineAt(field.row, 0, field.label);
    console_.setColor(colors::Command, 0);
    console_.printLineAt(CommandRow, 0, "ESC to quit");
    console_.setColor(colors::Title, 0);
    for (const ValueField& field : screen_.fields) {
        const std::uint8_t value = readByteField(file_, *field.field, SingleRecord);
        console_.printLineAt(field.row, ValueColumn, ValueBlank);
        console_.printLineAt(field.row, ValueColumn, Console::formatInteger(value));
    }
    // The cursor rests below the last row, where the value column left it.
    status_.draw(console_);
}

// The cursor codes and Esc are tested on the raw code, before lower-casing,
// so the capitals H, K, M and P count as cursor keys; an extended key counts
// as the character of its scan code.
const ValueField* IndustryValueEditor::waitForField() {
    for (;;) {
        const Key key = console_.waitKey();
        if (const auto which = takeBackKey(key)) {
            takeBack(*which, file_, status_, history_, console_);
            redraw();
            continue;
        }
        const std::uint8_t raw = key.code();
        if (raw == keys::Right || raw == keys::Left || raw == keys::Down || raw == keys::Up) continue;
        if (raw == keys::Esc) return nullptr;
        const std::uint8_t c = keys::lowerCaseLetter(raw);
        for (const ValueField& field : screen_.fields) {
            if (static_cast<std::uint8_t>(field.letter) == c) return &field;
        }
    }
}

void IndustryValueEditor::enter(const ValueField& field) {
    // The not-saved line would show through the typed number; row 24 is the
    // input line while a value is entered.
    status_.erase(console_);
    console_.printLineAt(PromptRow, 0, field.prompt);
    // Cannot be left without a number: inputInteger asks again until it gets one.
    const long long value = console_.inputInteger();
    saveEntry(file_, status_, history_, *field.field, SingleRecord, value,
              entryWords(screen_.entryLabel, 0, field.label));
}

}  // namespace voska
