#include "console/win32/Win32Terminal.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <string>

#include "text/Cp437.h"
#include "console/SizeNotice.h"
#include "console/win32/ConsoleCells.h"
#include "console/win32/ConsoleRescue.h"
#include "console/win32/Win32KeyDecoder.h"

namespace voska {

namespace {

// The closing text's colour in the user's buffer: white on black.
constexpr WORD ClosingAttribute = 15;

// A console handle, closed with the object.
class UniqueHandle {
public:
    explicit UniqueHandle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    ~UniqueHandle() {
        if (valid()) CloseHandle(handle_);
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    void reset(HANDLE handle) {
        if (valid()) CloseHandle(handle_);
        handle_ = handle;
    }
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }

private:
    HANDLE handle_;
};

// The console's input or its active screen buffer, whatever the standard
// handles have been redirected to.
HANDLE openConsole(const wchar_t* name) {
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, 0, nullptr);
}

// The visible part of a screen buffer (its origin and size in cells) and
// the size of the whole buffer.
struct Window {
    SHORT left = 0;
    SHORT top = 0;
    int width = 0;
    int height = 0;
    int bufferWidth = 0;
    int bufferHeight = 0;
    bool operator==(const Window&) const = default;
};

std::optional<Window> windowOf(HANDLE buffer) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(buffer, &info)) return std::nullopt;
    return Window{info.srWindow.Left,
                  info.srWindow.Top,
                  info.srWindow.Right - info.srWindow.Left + 1,
                  info.srWindow.Bottom - info.srWindow.Top + 1,
                  info.dwSize.X,
                  info.dwSize.Y};
}

}  // namespace

struct Win32Terminal::State {
    State();

    std::optional<PcKey> readKey(int timeoutMs);
    void take(const INPUT_RECORD& record);
    void onResize();
    void show(const Screen& screen, int row, int column);
    void redraw();
    void clearBuffer();
    void drawNotice();
    bool tooSmall() const { return window.width < Screen::Columns || window.height < Screen::Rows; }
    void finish(const Screen& finalScreen);

    UniqueHandle input{openConsole(L"CONIN$")};
    UniqueHandle userBuffer{openConsole(L"CONOUT$")};
    UniqueHandle buffer;
    WORD userAttributes = 7;
    std::optional<ConsoleRescue> rescue;
    Win32KeyDecoder decoder;
    Window window;

    Screen last;
    int lastRow = 0;
    int lastColumn = 0;
    bool shown = false;
    // Whether the buffer holds only the last screen: false after a resize
    // or the size notice, when the cells around it must be cleared too.
    bool clean = false;
    bool finished = false;
};

Win32Terminal::State::State() {
    DWORD inputMode = 0;
    CONSOLE_SCREEN_BUFFER_INFO userInfo{};
    if (!input.valid() || !userBuffer.valid() || !GetConsoleMode(input.get(), &inputMode) ||
        !GetConsoleScreenBufferInfo(userBuffer.get(), &userInfo)) {
        throw ConsoleError("no console to run in: start it from a console window (cmd.exe) or by a double-click");
    }
    userAttributes = userInfo.wAttributes;
    buffer.reset(CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                           CONSOLE_TEXTMODE_BUFFER, nullptr));
    if (!buffer.valid()) throw ConsoleError("the console cannot make a screen buffer");
    rescue.emplace(input.get(), userBuffer.get());

    // Keys one by one without echo; Ctrl+C stays the console's (the
    // rescue's handler); size changes come as events; Quick Edit as it was.
    const DWORD keep = inputMode & (ENABLE_QUICK_EDIT_MODE | ENABLE_INSERT_MODE);
    SetConsoleMode(input.get(), ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS | keep);
    if (!SetConsoleActiveScreenBuffer(buffer.get())) throw ConsoleError("the console cannot show a screen buffer");
    onResize();
}

std::optional<PcKey> Win32Terminal::State::readKey(int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    for (;;) {
        if (auto key = decoder.next()) {
            // Keys pressed while the size notice shows do nothing.
            if (!tooSmall()) return key;
            continue;
        }
        DWORD waiting = 0;
        if (!GetNumberOfConsoleInputEvents(input.get(), &waiting)) throw ConsoleError("the console has gone");
        if (waiting == 0) {
            DWORD waitMs = INFINITE;
            if (timeoutMs >= 0) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
                if (left.count() <= 0) return std::nullopt;
                waitMs = static_cast<DWORD>(left.count());
            }
            // Blocks in the kernel until the console has input: no polling.
            const DWORD woke = WaitForSingleObject(input.get(), waitMs);
            if (woke == WAIT_TIMEOUT) return std::nullopt;
            if (woke != WAIT_OBJECT_0) throw ConsoleError("the console has gone");
        }
        std::array<INPUT_RECORD, 64> records{};
        DWORD got = 0;
        if (!ReadConsoleInputW(input.get(), records.data(), static_cast<DWORD>(records.size()), &got)) {
            throw ConsoleError("the console has gone");
        }
        for (DWORD i = 0; i < got; ++i) take(records[i]);
    }
}

void Win32Terminal::State::take(const INPUT_RECORD& record) {
    if (record.EventType == KEY_EVENT) decoder.feed(record.Event.KeyEvent);
    if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) onResize();
}

// The size that counts is the window's. A buffer larger than a window that
// holds the screen is cut to the window, so that it has no scroll bars to
// take the screen out of view; it is never made smaller than the screen,
// since older consoles let a window grow no larger than its buffer. Then
// the screen is drawn again, or the notice while the window is too small.
void Win32Terminal::State::onResize() {
    std::optional<Window> now = windowOf(buffer.get());
    if (!now) return;
    const bool holdsScreen = now->width >= Screen::Columns && now->height >= Screen::Rows;
    const COORD fitted{static_cast<SHORT>(now->width), static_cast<SHORT>(now->height)};
    if (holdsScreen && (now->bufferWidth != now->width || now->bufferHeight != now->height) &&
        SetConsoleScreenBufferSize(buffer.get(), fitted)) {
        now = windowOf(buffer.get()).value_or(*now);
    }
    if (*now == window && clean) return;
    window = *now;
    clean = false;
    redraw();
}

void Win32Terminal::State::show(const Screen& screen, int row, int column) {
    last = screen;
    lastRow = row;
    lastColumn = column;
    shown = true;
    redraw();
}

void Win32Terminal::State::redraw() {
    if (tooSmall()) {
        drawNotice();
        return;
    }
    if (!shown) return;
    if (!clean) clearBuffer();
    clean = true;
    const ConsoleCellArray cells = consoleCells(last);
    SMALL_RECT region{window.left, window.top, static_cast<SHORT>(window.left + Screen::Columns - 1),
                      static_cast<SHORT>(window.top + Screen::Rows - 1)};
    // The whole screen in one call; the console shows the cells that changed.
    WriteConsoleOutputW(buffer.get(), cells.data(), COORD{Screen::Columns, Screen::Rows}, COORD{0, 0}, &region);
    SetConsoleCursorPosition(buffer.get(), COORD{static_cast<SHORT>(window.left + lastColumn),
                                                 static_cast<SHORT>(window.top + lastRow)});
}

// Blank grey cells over the whole buffer, as after clearScreen.
void Win32Terminal::State::clearBuffer() {
    const DWORD count = static_cast<DWORD>(window.bufferWidth) * static_cast<DWORD>(window.bufferHeight);
    DWORD done = 0;
    FillConsoleOutputCharacterW(buffer.get(), L' ', count, COORD{0, 0}, &done);
    FillConsoleOutputAttribute(buffer.get(), 7, count, COORD{0, 0}, &done);
}

void Win32Terminal::State::drawNotice() {
    clearBuffer();
    clean = false;
    const std::string text = sizeNoticeText(window.width, window.height);
    const std::wstring wide(text.begin(), text.end());
    const COORD at{window.left, window.top};
    DWORD done = 0;
    WriteConsoleOutputCharacterW(buffer.get(), wide.data(), static_cast<DWORD>(wide.size()), at, &done);
    SetConsoleCursorPosition(buffer.get(), COORD{static_cast<SHORT>(at.X + wide.size()), at.Y});
}

void Win32Terminal::State::finish(const Screen& finalScreen) {
    if (finished) return;
    finished = true;
    rescue->restore();
    int lastRowWithText = -1;
    std::array<std::wstring, Screen::Rows> rows;
    for (int row = 0; row < Screen::Rows; ++row) {
        std::string bytes = finalScreen.rowText(row);
        while (!bytes.empty() && (bytes.back() == ' ' || bytes.back() == '\0')) bytes.pop_back();
        if (!bytes.empty()) lastRowWithText = row;
        std::wstring& text = rows[static_cast<std::size_t>(row)];
        for (char byte : bytes) text.push_back(static_cast<wchar_t>(cp437ToUnicode(static_cast<std::uint8_t>(byte))));
    }
    std::wstring out;
    for (int row = 0; row <= lastRowWithText; ++row) out += rows[static_cast<std::size_t>(row)] + L"\r\n";
    SetConsoleTextAttribute(userBuffer.get(), ClosingAttribute);
    DWORD written = 0;
    WriteConsoleW(userBuffer.get(), out.data(), static_cast<DWORD>(out.size()), &written, nullptr);
    SetConsoleTextAttribute(userBuffer.get(), userAttributes);
}

Win32Terminal::Win32Terminal() : state_(std::make_unique<State>()) {}

Win32Terminal::~Win32Terminal() = default;

void Win32Terminal::show(const Screen& screen, int row, int column) { state_->show(screen, row, column); }

std::optional<PcKey> Win32Terminal::readKey(int timeoutMs) { return state_->readKey(timeoutMs); }

void Win32Terminal::discardTypeAhead() {
    FlushConsoleInputBuffer(state_->input.get());
    state_->decoder.clear();
    // A size change may have been among the events dropped.
    state_->onResize();
}

void Win32Terminal::finish(const Screen& finalScreen) { state_->finish(finalScreen); }

}  // namespace voska
