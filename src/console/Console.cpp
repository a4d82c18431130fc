#include "console/Console.h"

#include <limits>

namespace voska {

namespace {

// The shared number rule: up to maxLength characters, the longest only with
// a leading "-", digits otherwise, and a magnitude of at most maxValue.
std::optional<std::int64_t> parseSigned(std::string_view text, std::size_t maxLength,
                                        std::int64_t maxValue) {
    if (text.empty() || text.size() > maxLength) return std::nullopt;
    const bool negative = text.front() == '-';
    if (text.size() == maxLength && !negative) return std::nullopt;
    std::int64_t value = 0;
    for (std::size_t i = negative ? 1 : 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > maxValue) return std::nullopt;
    }
    return negative ? -value : value;
}

}  // namespace

std::optional<std::int16_t> parseInteger(std::string_view text) {
    const auto value = parseSigned(text, 6, std::numeric_limits<std::int16_t>::max());
    if (!value) return std::nullopt;
    return static_cast<std::int16_t>(*value);
}

std::optional<std::int32_t> parseLong(std::string_view text) {
    const auto value = parseSigned(text, 11, std::numeric_limits<std::int32_t>::max());
    if (!value) return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

void Console::clearScreen() {
    screen_.fill(Cell{' ', colors::Blank});
    row_ = 0;
    column_ = 0;
}

// A terminal needs no mode switch; the visible effect is that of a clear.
void Console::resetTextMode() { clearScreen(); }

void Console::locate(int row, int column) {
    row_ = row;
    column_ = column;
}

void Console::setColor(int foreground, int background) {
    color_ = static_cast<std::uint8_t>(((background & 7) << 4) | (foreground & 15));
}

// Writes one cell at the cursor and advances, wrapping at column 80 and
// scrolling as soon as the last cell of row 24 is written. Without attr the
// cell keeps the colour it has.
void Console::putCell(std::uint8_t ch, std::optional<std::uint8_t> attr) {
    Cell& cell = screen_.at(row_, column_);
    cell.ch = ch;
    if (attr) cell.attr = *attr;
    if (++column_ == Screen::Columns) {
        column_ = 0;
        if (++row_ == Screen::Rows) {
            screen_.scrollUp(colors::Blank);
            row_ = Screen::Rows - 1;
        }
    }
}

void Console::printText(std::string_view text) {
    for (char c : text) putCell(static_cast<std::uint8_t>(c), color_);
}

void Console::newLine() {
    column_ = 0;
    if (row_ == Screen::Rows - 1) {
        screen_.scrollUp(colors::Blank);
    } else {
        ++row_;
    }
}

void Console::printLineAt(int row, int column, std::string_view text) {
    locate(row, column);
    printText(text);
    newLine();
}

void Console::show() { terminal_.show(screen_, row_, column_); }

// A key is one character: an extended key's is its scan code, with the flag
// that only undo and redo look at. So F7 is "A" and Up "H" to the screens,
// which compare codes, and a typed "H" is Up: kept as pollKey has always
// given keys, and the title screen warns to keep Caps Lock off.
Key Console::toKey(PcKey key) {
    if (key.code == 0) return Key{};
    return Key{std::string(1, static_cast<char>(key.code)), key.extended};
}

Key Console::pollKey() {
    if (auto key = terminal_.readKey(0)) return toKey(*key);
    show();
    return Key{};
}

Key Console::waitKey() {
    for (;;) {
        if (auto key = terminal_.readReceivedKey()) return toKey(*key);
        show();
        if (auto key = terminal_.readKey(-1)) return toKey(*key);
    }
}

Cp437Line Console::inputText() {
    Cp437Line line;
    for (const PcKey& key : readLine()) {
        if (key.code != 0) {
            line.text.push_back(static_cast<char>(key.code));
        } else {
            // Bytes that are no character at all stand as the replacement character.
            line.lacking.push_back(terminal_.characterOfTyped(key.typed.view()).value_or(0xFFFD));
        }
    }
    return line;
}

std::string Console::inputTypedText() {
    std::string line;
    for (const PcKey& key : readLine()) line += key.typed.view();
    return line;
}

// Only the Enter and Backspace keys edit; a typed character is text whatever
// its code page 437 code (so the glyph of code 13 is a letter, not Enter),
// and Esc, control bytes and extended keys are no text at all. One that code
// page 437 lacks is echoed as a stand-in, so that the user sees it typed.
std::vector<PcKey> Console::readLine() {
    putCell('?', std::nullopt);
    terminal_.discardTypeAhead();
    std::vector<PcKey> characters;
    for (;;) {
        show();
        const auto key = terminal_.readKey(-1);
        if (!key || key->extended) continue;
        if (!key->isText()) {
            if (key->code == keys::Enter) break;
            if (key->code != keys::Backspace || characters.empty()) continue;
            characters.pop_back();
            if (column_ > 0) {
                --column_;
            } else {
                --row_;
                column_ = Screen::Columns - 1;
            }
            screen_.at(row_, column_).ch = ' ';
            continue;
        }
        if (characters.size() >= MaxInputLength) continue;
        characters.push_back(*key);
        putCell(key->code != 0 ? key->code : MissingGlyph, std::nullopt);
    }
    // Column 0 here means the echo has just wrapped: the cursor is already
    // on the row below the line.
    if (column_ != 0) newLine();
    return characters;
}

std::int16_t Console::inputInteger() {
    for (;;) {
        if (auto value = parseInteger(inputText())) return *value;
    }
}

std::int32_t Console::inputLong() {
    for (;;) {
        if (auto value = parseLong(inputText())) return *value;
    }
}

std::string Console::formatInteger(std::int16_t n) {
    std::string digits = std::to_string(n);
    if (digits.size() < 6) digits.insert(0, 6 - digits.size(), ' ');
    return digits;
}

}  // namespace voska
