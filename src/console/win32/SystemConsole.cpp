/*
 * Gives the program a screen buffer beside the user's and carries its drawing, sizing and key
 * input to the Windows console calls. The constructor opens the console's input and the user's
 * buffer, notes the state to come back to, and only then switches buffer and input mode. Drawing
 * goes to the new buffer; writeClosing() alone writes to the user's. Positions count cells from
 * the buffer's corner, not the window's, so callers add the window's offset. At the end
 * restoreUser() comes before writeClosing(), or the text lands on a buffer that is not on view.
 */
#include "console/win32/SystemConsole.h"

#include <array>

#include "console/Screen.h"
#include "console/win32/ConsoleRescue.h"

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
    // Takes ownership of the new handle and closes the one held before, so passing the handle
    // already held would leave a closed one here.
    void reset(HANDLE handle) {
        if (valid()) CloseHandle(handle_);
        handle_ = handle;
    }
    HANDLE get() const { return handle_; }
    // CreateFileW reports failure as INVALID_HANDLE_VALUE, not null; both count as no handle, so
    // neither reaches CloseHandle.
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

// Console coordinates are 16 bits wide. The cast does not clamp, so a number beyond 32767 would
// come out as a different one.
SHORT cell(int n) { return static_cast<SHORT>(n); }

}  // namespace

// The order of the members matters: they are destroyed last to first, so the rescue restores the
// console while the input and the user's buffer are still open.
struct SystemConsole::Handles {
    UniqueHandle input{openConsole(L"CONIN$")};
    UniqueHandle userBuffer{openConsole(L"CONOUT$")};
    UniqueHandle buffer;
    WORD userAttributes = 7;
    std::optional<ConsoleRescue> rescue;
};

SystemConsole::SystemConsole() : handles_(std::make_unique<Handles>()) {
    Handles& h = *handles_;
    DWORD inputMode = 0;
    CONSOLE_SCREEN_BUFFER_INFO userInfo{};
    // The two queries also fail on a handle that is no console, so passing them shows that both
    // can be used.
    if (!h.input.valid() || !h.userBuffer.valid() || !GetConsoleMode(h.input.get(), &inputMode) ||
        !GetConsoleScreenBufferInfo(h.userBuffer.get(), &userInfo)) {
        throw ConsoleError("no console to run in: start it from a console window (cmd.exe) or by a double-click");
    }
    h.userAttributes = userInfo.wAttributes;
    h.buffer.reset(CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                             nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr));
    if (!h.buffer.valid()) throw ConsoleError("the console cannot make a screen buffer");
    // Must come before the mode and the active buffer change: the rescue reads the current input
    // mode as the one to restore.
    h.rescue.emplace(h.input.get(), h.userBuffer.get());

    // Keys one by one without echo; Ctrl+C stays the console's (the
    // rescue's handler); size changes come as events; Quick Edit as it was.
    const DWORD keep = inputMode & (ENABLE_QUICK_EDIT_MODE | ENABLE_INSERT_MODE);
    // The Quick Edit and insert bits count only together with ENABLE_EXTENDED_FLAGS.
    SetConsoleMode(h.input.get(), ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS | keep);
    // If this throws, handles_ is already complete and is destroyed, and the rescue in it puts the
    // input mode back.
    if (!SetConsoleActiveScreenBuffer(h.buffer.get())) {
        throw ConsoleError("the console cannot show a screen buffer");
    }
}

SystemConsole::~SystemConsole() = default;

std::optional<ConsoleWindow> SystemConsole::window() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(handles_->buffer.get(), &info)) return std::nullopt;
    // srWindow names its last column and row, not the ones after: Left 0 and Right 79 make a width
    // of 80.
    return ConsoleWindow{info.srWindow.Left,
                         info.srWindow.Top,
                         info.srWindow.Right - info.srWindow.Left + 1,
                         info.srWindow.Bottom - info.srWindow.Top + 1,
                         info.dwSize.X,
                         info.dwSize.Y};
}

COORD SystemConsole::largestWindow() { return GetLargestConsoleWindowSize(handles_->buffer.get()); }

bool SystemConsole::setBufferSize(int width, int height) {
    // Windows refuses a buffer smaller than the window on it; the caller sees that as false.
    return SetConsoleScreenBufferSize(handles_->buffer.get(), COORD{cell(width), cell(height)}) != 0;
}

bool SystemConsole::setWindow(int left, int top, int width, int height) {
    // The inverse of window(): left 0 and width 80 give a right edge of 79. TRUE below makes the
    // rectangle absolute rather than a shift of the present one.
    const SMALL_RECT rect{cell(left), cell(top), cell(left + width - 1), cell(top + height - 1)};
    return SetConsoleWindowInfo(handles_->buffer.get(), TRUE, &rect) != 0;
}

void SystemConsole::writeCells(const ConsoleCellArray& cells, int left, int top) {
    // Not const, because the call writes back the rectangle it really used.
    SMALL_RECT region{cell(left), cell(top), cell(left + Screen::Columns - 1), cell(top + Screen::Rows - 1)};
    // The whole screen in one call; the console shows the cells that changed.
    WriteConsoleOutputW(handles_->buffer.get(), cells.data(), COORD{Screen::Columns, Screen::Rows}, COORD{0, 0},
                        &region);
}

void SystemConsole::clear() {
    const std::optional<ConsoleWindow> now = window();
    if (!now) return;
    // Counts the whole buffer, not just the window: 100 x 30 gives 3000 cells. The fill runs on
    // from row to row.
    const DWORD count = static_cast<DWORD>(now->bufferWidth) * static_cast<DWORD>(now->bufferHeight);
    DWORD done = 0;
    FillConsoleOutputCharacterW(handles_->buffer.get(), L' ', count, COORD{0, 0}, &done);
    FillConsoleOutputAttribute(handles_->buffer.get(), 7, count, COORD{0, 0}, &done);
}

void SystemConsole::writeText(const std::wstring& text, int left, int top) {
    DWORD done = 0;
    // Sets characters only; the colours stay those already in the cells, such as the 7 that
    // clear() fills in.
    WriteConsoleOutputCharacterW(handles_->buffer.get(), text.data(), static_cast<DWORD>(text.size()),
                                 COORD{cell(left), cell(top)}, &done);
}

void SystemConsole::setCursor(int left, int top) {
    SetConsoleCursorPosition(handles_->buffer.get(), COORD{cell(left), cell(top)});
}

bool SystemConsole::waitForInput(DWORD timeoutMs) {
    DWORD waiting = 0;
    // Records already queued answer at once, even with a timeout of 0.
    if (!GetNumberOfConsoleInputEvents(handles_->input.get(), &waiting)) throw ConsoleError("the console has gone");
    if (waiting > 0) return true;
    // Blocks in the kernel until the console has input: no polling.
    const DWORD woke = WaitForSingleObject(handles_->input.get(), timeoutMs);
    if (woke == WAIT_TIMEOUT) return false;
    if (woke != WAIT_OBJECT_0) throw ConsoleError("the console has gone");
    return true;
}

std::vector<INPUT_RECORD> SystemConsole::readInput() {
    std::array<INPUT_RECORD, 64> records{};
    DWORD got = 0;
    // Waits if the queue is empty, hence waitForInput() first. At most 64 records are taken; the
    // rest stay queued for the next call.
    if (!ReadConsoleInputW(handles_->input.get(), records.data(), static_cast<DWORD>(records.size()), &got)) {
        throw ConsoleError("the console has gone");
    }
    return {records.begin(), records.begin() + got};
}

void SystemConsole::discardInput() { FlushConsoleInputBuffer(handles_->input.get()); }

void SystemConsole::restoreUser() { handles_->rescue->restore(); }

void SystemConsole::writeClosing(const std::wstring& text) {
    HANDLE user = handles_->userBuffer.get();
    SetConsoleTextAttribute(user, ClosingAttribute);
    DWORD written = 0;
    WriteConsoleW(user, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    SetConsoleTextAttribute(user, handles_->userAttributes);
}

}  // namespace voska
