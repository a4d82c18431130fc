// The editor's entry point on Windows: what main.cpp does on Linux, on the
// Win32 console.
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/Console.h"
#include "console/win32/Win32Terminal.h"
#include "shell/CommandLine.h"
#include "shell/Shell.h"
#include "system/win32/WideText.h"

namespace {

// Whether this program is the only one on its console: it was started by a
// double-click, and the window closes as the program ends.
bool ownsConsole() {
    DWORD processes[2];
    return GetConsoleProcessList(processes, 2) == 1;
}

// As text on a console, as UTF-8 bytes into a file or pipe; true when all
// of it was written.
bool writeTo(DWORD standardHandle, std::string_view utf8) {
    HANDLE stream = GetStdHandle(standardHandle);
    DWORD mode = 0;
    DWORD written = 0;
    if (stream == nullptr || stream == INVALID_HANDLE_VALUE) return false;
    if (GetConsoleMode(stream, &mode)) {
        const std::wstring wide = voska::wideText(utf8);
        return WriteConsoleW(stream, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) &&
               written == wide.size();
    }
    return WriteFile(stream, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr) &&
           written == utf8.size();
}

void writeError(std::string_view utf8) { writeTo(STD_ERROR_HANDLE, utf8); }

// A console wants CR LF; a file or pipe gets them too, as Windows programs write.
std::string withCrLf(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out.push_back('\r');
        out.push_back(c);
    }
    return out;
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
    const voska::CommandLine line = voska::parseCommandLine(voska::commandLineArguments());
    // These need no console of the editor's own.
    switch (line.action) {
    case voska::CommandLine::Action::Help:
        return writeTo(STD_OUTPUT_HANDLE, withCrLf(voska::helpText())) ? 0 : 1;
    case voska::CommandLine::Action::Version:
        return writeTo(STD_OUTPUT_HANDLE, withCrLf(voska::versionText())) ? 0 : 1;
    case voska::CommandLine::Action::Usage:
        writeError(withCrLf(voska::usageText(line.problem)));
        return 2;
    case voska::CommandLine::Action::Edit:
        break;
    }
    try {
        voska::Win32Terminal terminal({.ownsConsole = ownsConsole()});
        voska::Console console(terminal);
        const int status = voska::runShell(console, voska::MenuEntries, {.imageName = line.imageName});
        terminal.finish(console.screen());
        return status;
    } catch (const std::exception& e) {
        // The terminal is gone by now, and with it the editor's screen.
        writeError(std::string("voska-editor: ") + e.what() + "\r\n");
        if (ownsConsole()) waitForKeyPress();
        return 1;
    }
}
