#pragma once

#include <vterm.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace voska::pty {

// A colour as a number: a palette index 0-255, DefaultColour for the
// terminal's own, or DirectColour + 0xRRGGBB for a direct colour (which this
// program never sends, so it is kept apart from the palette).
inline constexpr int DefaultColour = -1;
inline constexpr int DirectColour = 256;
inline constexpr bool isPaletteIndex(int colour) { return colour >= 0 && colour < DirectColour; }

// How one cell is drawn: its colours and the attributes that show.
struct Pen {
    int fg = DefaultColour;
    int bg = DefaultColour;
    bool bold = false;
    bool underline = false;
    bool italic = false;
    bool blink = false;
    bool reverse = false;
    bool operator==(const Pen&) const = default;
};

struct Cell {
    std::u32string text;  // empty for a cell never written
    Pen pen;
    bool operator==(const Cell&) const = default;
};

// Everything a user sees at one moment: the cells (a blank for a cell never
// written), the cursor and whether it shows.
struct Picture {
    int rows = 0;
    int columns = 0;
    std::vector<Cell> cells;
    int cursorRow = 0;
    int cursorColumn = 0;
    bool cursorVisible = true;
    const Cell& at(int row, int column) const { return cells[static_cast<std::size_t>(row * columns + column)]; }
    std::string rowText(int row) const;
};

// A terminal emulator (libvterm) that a program's output is fed into. Its
// answers to the program's queries (cursor position, device attributes) are
// kept for the caller to send back.
class VirtualScreen {
public:
    VirtualScreen(int rows, int columns);
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    void feed(std::string_view bytes);
    std::string takeReplies();
    void resize(int rows, int columns);

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    // Nothing for a position outside the screen.
    std::optional<Cell> cell(int row, int column) const;
    // The row as UTF-8 text without trailing blanks.
    std::string rowText(int row) const;
    int cursorRow() const;
    int cursorColumn() const;
    bool cursorVisible() const { return cursorVisible_; }
    bool altScreen() const { return altScreen_; }
    // The pen that the next written character would get.
    Pen pen() const;
    Picture picture() const;

private:
    struct Free {
        void operator()(VTerm* vt) const { vterm_free(vt); }
    };
    static int onSetTermProp(VTermProp prop, VTermValue* value, void* user);
    static void onOutput(const char* bytes, std::size_t length, void* user);

    int rows_;
    int columns_;
    std::unique_ptr<VTerm, Free> vt_;
    VTermScreen* screen_ = nullptr;
    bool cursorVisible_ = true;
    bool altScreen_ = false;
    std::string replies_;
};

// UTF-8 of a text of code points.
std::string toUtf8(const std::u32string& text);

}  // namespace voska::pty
