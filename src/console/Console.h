#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

    // Never waits. When no key is waiting the screen is shown, since the
    // caller is about to poll again.
    Key pollKey();
    // The same meaning as pollKey, but waits (blocking) until a key arrives.
    Key waitKey();

    std::string inputText();
    std::int16_t inputInteger();
    std::int32_t inputLong();

    static std::string formatInteger(std::int16_t n);

    const Screen& screen() const { return screen_; }
    int row() const { return row_; }
    int column() const { return column_; }
    std::uint8_t color() const { return color_; }

private:
    void putCell(std::uint8_t ch, std::optional<std::uint8_t> attr);
    void show();
    static Key toKey(PcKey key);

    Terminal& terminal_;
    Screen screen_;
    int row_ = 0;
    int column_ = 0;
    std::uint8_t color_ = colors::Blank;
};

// The number checks of inputInteger and inputLong: nothing for a text that
// is not valid.
std::optional<std::int16_t> parseInteger(std::string_view text);
std::optional<std::int32_t> parseLong(std::string_view text);

}  // namespace voska
