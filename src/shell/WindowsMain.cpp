// The editor's entry point on Windows: what main.cpp does on Linux, on the
// Win32 console.
#include <windows.h>

#include <string>
#include <string_view>

#include "console/Console.h"
#include "console/win32/Win32Terminal.h"
#include "shell/Shell.h"

namespace {

// Whether this program is the only one on its console: it was started by a
// double-click, and the window closes as the program ends.
bool ownsConsole() {
    DWORD processes[2];
    return GetConsoleProcessList(processes, 2) == 1;
}

std::wstring wideOf(std::string_view utf8) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
    return wide;
}

// To standard error: as text on a console, as UTF-8 bytes into a file or pipe.
void writeError(std::string_view utf8) {
    HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    DWORD written = 0;
    if (GetConsoleMode(error, &mode)) {
        const std::wstring wide = wideOf(utf8);
        WriteConsoleW(error, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    } else if (error != nullptr && error != INVALID_HANDLE_VALUE) {
        WriteFile(error, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
    }
}

// So that the reason can be read before a window of its own closes.
void waitForKeyPress() {
    HANDLE input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, 0, nullptr);
    if (input == INVALID_HANDLE_VALUE) return;
    writeError("Press a key to close this window.\r\n");
    SetConsoleMode(input, ENABLE_PROCESSED_INPUT);
    FlushConsoleInputBuffer(input);
    for (;;) {
        INPUT_RECORD record{};
        DWORD got = 0;
        if (!ReadConsoleInputW(input, &record, 1, &got) || got == 0) break;
        if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) break;
    }
    CloseHandle(input);
}

}  // namespace

int main() {
    try {
        voska::Win32Terminal terminal({.ownsConsole = ownsConsole()});
        voska::Console console(terminal);
        const int status = voska::runShell(console);
        terminal.finish(console.screen());
        return status;
    } catch (const std::exception& e) {
        // The terminal is gone by now, and with it the editor's screen.
        writeError(std::string("voska-editor: ") + e.what() + "\r\n");
        if (ownsConsole()) waitForKeyPress();
        return 1;
    }
}
