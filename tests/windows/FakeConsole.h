#pragma once

// A console host in memory, for Win32Terminal's tests: a screen buffer of
// cells with a window onto it, refusing what Windows' console refuses (a
// buffer smaller than its window, a window larger than its buffer or than
// the display), and input records the test queues. The user's moves are
// its own calls: a window made larger or smaller, with or without the
// size event that a console sends only when the buffer changes.
#include <algorithm>
#include <cwctype>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/win32/ConsoleHost.h"

namespace voska::testing {

class FakeConsole : public ConsoleHost {
public:
    FakeConsole(int width, int height) {
        window_ = {0, 0, width, height, width, height};
        resizeBuffer(width, height);
    }

    // As a host that keeps the window the size it chose (Windows Terminal).
    bool keepsOwnSize = false;
    COORD largest{200, 60};
    // Called when the terminal waits and no input is queued.
    std::function<void()> whileWaiting;
    std::vector<DWORD> waits;

    // The user resizes the window. A console whose text wraps on resize
    // sizes the buffer with the window and then says so with an event; an
    // older one keeps the buffer, inside which the window stays, and says
    // nothing.
    void userResizes(int width, int height, bool bufferFollows) {
        if (bufferFollows) {
            resizeBuffer(width, height);
            window_ = {0, 0, width, height, width, height};
            INPUT_RECORD record{};
            record.EventType = WINDOW_BUFFER_SIZE_EVENT;
            record.Event.WindowBufferSizeEvent.dwSize = COORD{static_cast<SHORT>(width), static_cast<SHORT>(height)};
            input_.push_back(record);
        } else {
            window_.left = window_.top = 0;
            window_.width = std::min(width, window_.bufferWidth);
            window_.height = std::min(height, window_.bufferHeight);
        }
    }

    void type(wchar_t ch) {
        INPUT_RECORD record{};
        record.EventType = KEY_EVENT;
        record.Event.KeyEvent.bKeyDown = TRUE;
        record.Event.KeyEvent.wRepeatCount = 1;
        record.Event.KeyEvent.wVirtualKeyCode = static_cast<WORD>(std::towupper(ch));
        record.Event.KeyEvent.uChar.UnicodeChar = ch;
        input_.push_back(record);
    }

    const ConsoleWindow& current() const { return window_; }

    // The text of the window's row, as the user sees it.
    std::wstring windowRow(int row) const {
        std::wstring text;
        for (int column = 0; column < window_.width; ++column) {
            text.push_back(static_cast<wchar_t>(at(window_.left + column, window_.top + row).Char.UnicodeChar));
        }
        return text;
    }

    std::optional<ConsoleWindow> window() override { return window_; }
    COORD largestWindow() override { return largest; }

    bool setBufferSize(int width, int height) override {
        if (width < window_.left + window_.width || height < window_.top + window_.height) return false;
        resizeBuffer(width, height);
        return true;
    }

    bool setWindow(int left, int top, int width, int height) override {
        if (keepsOwnSize || left < 0 || top < 0 || left + width > window_.bufferWidth ||
            top + height > window_.bufferHeight || width > largest.X || height > largest.Y) {
            return false;
        }
        window_.left = left;
        window_.top = top;
        window_.width = width;
        window_.height = height;
        return true;
    }

    void writeCells(const ConsoleCellArray& cells, int left, int top) override {
        for (int row = 0; row < Screen::Rows; ++row) {
            for (int column = 0; column < Screen::Columns; ++column) {
                if (inBuffer(left + column, top + row)) {
                    at(left + column, top + row) = cells[static_cast<std::size_t>(row * Screen::Columns + column)];
                }
            }
        }
    }

    void clear() override {
        CHAR_INFO blank{};
        blank.Char.UnicodeChar = L' ';
        blank.Attributes = 7;
        std::fill(cells_.begin(), cells_.end(), blank);
    }

    void writeText(const std::wstring& text, int left, int top) override {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const int column = left + static_cast<int>(i);
            if (inBuffer(column, top)) at(column, top).Char.UnicodeChar = text[i];
        }
    }

    void setCursor(int, int) override {}

    bool waitForInput(DWORD timeoutMs) override {
        waits.push_back(timeoutMs);
        if (input_.empty() && whileWaiting) whileWaiting();
        if (input_.empty() && timeoutMs == INFINITE) throw std::logic_error("the terminal would wait for ever");
        return !input_.empty();
    }

    std::vector<INPUT_RECORD> readInput() override {
        std::vector<INPUT_RECORD> records(input_.begin(), input_.end());
        input_.clear();
        return records;
    }

    void discardInput() override { input_.clear(); }
    void restoreUser() override {}
    void writeClosing(const std::wstring&) override {}

private:
    bool inBuffer(int column, int row) const {
        return column >= 0 && row >= 0 && column < window_.bufferWidth && row < window_.bufferHeight;
    }
    CHAR_INFO& at(int column, int row) {
        return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(window_.bufferWidth) +
                      static_cast<std::size_t>(column)];
    }
    const CHAR_INFO& at(int column, int row) const {
        return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(window_.bufferWidth) +
                      static_cast<std::size_t>(column)];
    }
    void resizeBuffer(int width, int height) {
        window_.bufferWidth = width;
        window_.bufferHeight = height;
        cells_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), CHAR_INFO{});
        clear();
    }

    ConsoleWindow window_;
    std::vector<CHAR_INFO> cells_;
    std::deque<INPUT_RECORD> input_;
};

}  // namespace voska::testing
