#include "editors/SingleScreenEditor.h"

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

void SingleScreenEditor::run() {
    for (;;) {
        redraw();
        const FieldRow* row = waitForField();
        if (row == nullptr) break;
        if (!refusesChanges()) enterField(*row, SingleRecord, PromptRow);
    }
    closeFile();
}

// Every value is read again from the file, so the screen shows what the file
// holds, not what was typed.
void SingleScreenEditor::redraw() {
    Console& c = console();
    saveStatus().checkFile(file());
    c.clearScreen();
    c.setColor(colors::Title, 0);
    c.printLineAt(TitleRow, 0, screen_.title);
    c.setColor(colors::Label, 0);
    for (const FieldRow& row : screen_.rows) c.printLineAt(row.row, 0, row.label);
    c.setColor(colors::Command, 0);
    c.printLineAt(CommandRow, 0, "ESC to quit");
    c.setColor(colors::Title, 0);
    for (const FieldRow& row : screen_.rows) {
        const std::uint8_t value = readByteField(file(), *row.field, SingleRecord);
        c.printLineAt(row.row, ValueColumn, ValueBlank);
        c.printLineAt(row.row, ValueColumn, Console::formatInteger(value));
    }
    // The cursor rests below the last row, where the value column left it.
    saveStatus().draw(c);
}

// Not the record editors' key loop: the cursor codes are ignored here, with
// no drawing. They and Esc are tested on the raw code, before lower-casing,
// so the capitals H, K, M and P count as cursor keys and do nothing, and an
// extended key counts as the letter of its scan code (F7 to F10 choose the
// rows a to d, Home g, PgUp i): kept as the single screens have always had
// it.
const FieldRow* SingleScreenEditor::waitForField() {
    for (;;) {
        const Key key = console().waitKey();
        if (takeBackOn(key)) {
            redraw();
            continue;
        }
        const std::uint8_t raw = key.code();
        if (raw == keys::Right || raw == keys::Left || raw == keys::Down || raw == keys::Up) continue;
        if (raw == keys::Esc) return nullptr;
        const std::uint8_t c = keys::lowerCaseLetter(raw);
        if (const FieldRow* row = findRow(screen_.rows, static_cast<char>(c))) return row;
    }
}

}  // namespace voska
