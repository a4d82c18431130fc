#include "editors/RecordEditor.h"

#include <algorithm>
#include <optional>
#include <string>

namespace voska {

namespace {

char lowerCase(std::uint8_t code) { return static_cast<char>(keys::lowerCaseLetter(code)); }

}  // namespace

RecordEditor::RecordEditor(Console& console, const std::string& fileName, EntryHistory& history,
                           const RecordEditorConfig& config)
    : EditorFrame(console, fileName, history, config.entryLabel), config_(config) {}

void RecordEditor::run() {
    record_ = 1;
    drawMain();
    for (;;) {
        const Key pressed = console().waitKey();
        // The record on screen stays; the drawing shows what the file holds
        // now.
        if (takeBackOn(pressed)) {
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
            closeFile();
            if (config_.clearOnLeave) console().clearScreen();
            return;
        case KeyAction::Edit:
            edit(key.field);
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
// A-Z only and compared as a signed byte, so that codes 128-255 order below
// "a". An extended key counts as the letter of its scan code: F7 to F10
// ("A" to "D") choose the fields a to d, and Home, PgUp, End, PgDn, Ins and
// Del act as g, i, o, q, r and s. Kept as the editors have always had it.
RecordEditor::Action RecordEditor::actionFor(const Key& key) const {
    for (const CodeKey& entry : config_.codeKeys) {
        if (entry.code == key.code()) return {entry.action, 0};
    }
    if (key.empty()) return {};
    const char c = lowerCase(key.code());
    if (static_cast<signed char>(c) < 'a') return {};
    if (findRow(config_.rows, c) != nullptr) return {KeyAction::Edit, c};
    for (const LetterKey& entry : config_.letterKeys) {
        if (c >= entry.first && c <= entry.last) return {entry.action, entry.field != 0 ? entry.field : c};
    }
    return {};
}

void RecordEditor::drawMain() {
    saveStatus().checkFile(file());
    drawRecord(record_);
    saveStatus().draw(console());
}

// A file open for reading only refuses at once, before anything of the
// entry is drawn or asked for.
void RecordEditor::edit(char letter) {
    if (refusesChanges()) return;
    const FieldRow* row = findRow(config_.rows, letter);
    if (row == nullptr) return;
    enterField(*row, record_, promptRowFor(*row));
}

int RecordEditor::promptRowFor(const FieldRow&) { return config_.promptRow; }

void RecordEditor::selectByNumber() {
    console().printLineAt(23, 0, config_.selectPrompt);
    std::optional<std::int32_t> number;
    while (!number) number = parseLong(readLine());
    record_ = std::clamp<std::int32_t>(*number, 1, config_.recordCount);
    console().clearScreen();
}

// One row per record, a page of listPageRows at a time under the heading,
// each page ending in a pause. It always ends at a record chosen here: by
// number after "s", otherwise record 1.
void RecordEditor::showList() {
    Console& c = console();
    c.clearScreen();
    c.setColor(colors::Command, 0);
    printListHeading();
    int row = 0;
    for (int k = 1; k <= config_.recordCount; ++k) {
        ++row;
        c.setColor(k % 2 == 1 ? colors::Title : colors::Label, 0);
        drawListRow(k, row);
        if (row < config_.listPageRows && k < config_.recordCount) continue;

        c.setColor(colors::Command, 0);
        c.printLineAt(row + 1, 0, config_.listPause);
        switch (pauseKey()) {
        case 's':
            c.printText(config_.pauseBlank);
            c.newLine();
            selectByNumber();
            return;
        case 'q':
            record_ = 1;
            return;
        default:
            c.resetTextMode();
            if (k == config_.recordCount) {
                c.setColor(colors::Label, 0);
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
    console().printText(config_.listHeading);
    console().newLine();
}

// The pause's key, lower-cased but not compared by code, so that Esc and
// the cursor keys count as any other key, while Del is "s" and PgDn "q":
// kept, as the lists have always had it.
char RecordEditor::pauseKey() {
    for (;;) {
        const Key key = console().waitKey();
        if (!key.empty()) return lowerCase(key.code());
    }
}

void RecordEditor::drawFixedTexts(std::string_view title, ScreenLine numberLabel,
                                  std::span<const ScreenLine> commands) {
    Console& c = console();
    c.clearScreen();
    c.setColor(colors::Title, 0);
    printLine(ScreenLine{0, title});
    c.setColor(colors::Label, 0);
    printLine(numberLabel);
    for (const FieldRow& row : config_.rows) printLine(ScreenLine{row.row, row.label});
    c.setColor(colors::Command, 0);
    for (const ScreenLine& line : commands) printLine(line);
}

void RecordEditor::printLine(ScreenLine line) { console().printLineAt(line.row, 0, line.text); }

}  // namespace voska
