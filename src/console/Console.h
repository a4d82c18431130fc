#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/Key.h"
#include "console/Screen.h"
#include "console/Terminal.h"

namespace voska {

// Colours by role.
namespace colors {
inline constexpr int Blank = 7;     // what clearScreen leaves
inline constexpr int Label = 11;    // labels, even list rows
inline constexpr int Error = 12;    // problems the user must know of
inline constexpr int Warning = 13;  // the title screen's warning
inline constexpr int Command = 14;  // command lines, list headings, pauses
inline constexpr int Title = 15;    // titles, values, prompts
}  // namespace colors

// The longest line that line input takes.
inline constexpr std::size_t MaxInputLength = 79;

// A line typed as code page 437 text: the code page 437 bytes of what was
// typed, and apart from them, in the order typed, the characters that code
// page 437 lacks (which no byte can stand for), so that the line can be
// refused with their names rather than stored without them.
struct Cp437Line {
    std::string text;
    std::vector<char32_t> lacking;
};

// The console operations on the 80 x 25 cell screen. The screen reaches the
// terminal only when the program waits for the user, as one update.
class Console {
public:
    explicit Console(Terminal& terminal) : terminal_(terminal) {}

    void clearScreen();
    void resetTextMode();
    void locate(int row, int column);
    void setColor(int foreground, int background);
    void printText(std::string_view text);
    void newLine();
    // locate, printText, newLine: how every text of the screens is placed.
    void printLineAt(int row, int column, std::string_view text);

    // Never waits. When no key is waiting the screen is shown, since the
    // caller is about to poll again.
    Key pollKey();
    // The same meaning as pollKey, but waits (blocking) until a key arrives.
    Key waitKey();

    // A line of code page 437 text: every typed character that code page 437
    // has (the glyphs of codes 1-31 included) is text; one that it lacks is
    // echoed as a stand-in and kept apart in `lacking`.
    Cp437Line inputText();
    // A line exactly as typed, in the terminal's encoding, for a file name:
    // any character is taken; one that code page 437 lacks is echoed as a
    // stand-in. The 79-character limit counts characters, not bytes.
    std::string inputTypedText();
    std::int16_t inputInteger();
    std::int32_t inputLong();

    static std::string formatInteger(std::int16_t n);

    // How text in the terminal's encoding (a file name typed, a system
    // message) shows on the screen.
    std::string glyphsOfTyped(std::string_view typed) const { return terminal_.glyphsOfTyped(typed); }

    const Screen& screen() const { return screen_; }
    int row() const { return row_; }
    int column() const { return column_; }
    std::uint8_t color() const { return color_; }

private:
    void putCell(std::uint8_t ch, std::optional<std::uint8_t> attr);
    // The keys of a line, each a typed character.
    std::vector<PcKey> readLine();
    void show();
    static Key toKey(PcKey key);

    Terminal& terminal_;
    Screen screen_;
    int row_ = 0;
    int column_ = 0;
    std::uint8_t color_ = colors::Blank;
};

// Puts the console's cursor and colour back, when it goes out of scope, as
// they were when it was made: for a line drawn aside from the flow (row 23
// or 24) that must not move where the next text goes.
class SavedCursorAndColor {
public:
    explicit SavedCursorAndColor(Console& console)
        : console_(console), row_(console.row()), column_(console.column()), color_(console.color()) {}
    ~SavedCursorAndColor() {
        console_.setColor(color_ & 15, color_ >> 4);
        console_.locate(row_, column_);
    }
    SavedCursorAndColor(const SavedCursorAndColor&) = delete;
    SavedCursorAndColor& operator=(const SavedCursorAndColor&) = delete;

private:
    Console& console_;
    int row_;
    int column_;
    std::uint8_t color_;
};

// The number checks of inputInteger and inputLong: nothing for a text that
// is not valid, nor for a typed line with a character code page 437 lacks.
std::optional<std::int16_t> parseInteger(std::string_view text);
std::optional<std::int32_t> parseLong(std::string_view text);
inline std::optional<std::int16_t> parseInteger(const Cp437Line& line) {
    return line.lacking.empty() ? parseInteger(line.text) : std::nullopt;
}
inline std::optional<std::int32_t> parseLong(const Cp437Line& line) {
    return line.lacking.empty() ? parseLong(line.text) : std::nullopt;
}

}  // namespace voska
