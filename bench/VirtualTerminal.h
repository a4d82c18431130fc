#pragma once

#include <string>
#include <vector>

#include <vterm.h>

namespace voska::bench {

// How one cell is drawn: its colours and the attributes that show.
struct Pen {
    int fg = -1;  // palette index, -1 for the terminal's default
    int bg = -1;
    bool bold = false;
    bool underline = false;
    bool italic = false;
    bool blink = false;
    bool reverse = false;
    bool operator==(const Pen&) const = default;
};

struct Cell {
    std::u32string text;  // a blank for a cell never written
    Pen pen;
    bool operator==(const Cell&) const = default;
};

// Everything a user sees: the cells, the cursor and whether it shows.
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

// A terminal emulator (libvterm) that the program's output is fed into.
class VirtualTerminal {
public:
    VirtualTerminal(int rows, int columns);
    ~VirtualTerminal();
    VirtualTerminal(const VirtualTerminal&) = delete;
    VirtualTerminal& operator=(const VirtualTerminal&) = delete;

    void feed(const char* bytes, std::size_t length);
    Picture picture() const;
    // The pen that the next written character would get.
    Pen pen() const;
    std::string rowText(int row) const;
    // Answers to the program's queries, which the caller sends back.
    std::string takeReplies();

private:
    static int onSetTermProp(VTermProp prop, VTermValue* value, void* user);
    static void onOutput(const char* bytes, std::size_t length, void* user);

    int rows_;
    int columns_;
    VTerm* vt_ = nullptr;
    VTermScreen* screen_ = nullptr;
    bool cursorVisible_ = true;
    std::string replies_;
};

std::string toUtf8(const std::u32string& text);

}  // namespace voska::bench
