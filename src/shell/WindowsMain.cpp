// The editor's entry point on Windows: what main.cpp does on Linux, on the
// Win32 console.
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/Console.h"
#include "console/win32/Win32Terminal.h"
#include "image/win32/SystemErrors.h"
#include "shell/CommandLine.h"
#include "shell/Shell.h"
#include "system/win32/WideText.h"
#include "text/PrintableText.h"

namespace {

// Whether this program is the only one on its console: it was started by a
// double-click, and the window closes as the program ends.
bool ownsConsole() {
    DWORD processes[2];
    return GetConsoleProcessList(processes, 2) == 1;
}

// As text on a console, as UTF-8 bytes into a file or pipe; 0 when all of
// it was written, else the system's error.
DWORD writeTo(DWORD standardHandle, std::string_view utf8) {
    HANDLE stream = GetStdHandle(standardHandle);
    DWORD mode = 0;
    DWORD written = 0;
    if (stream == nullptr || stream == INVALID_HANDLE_VALUE) return ERROR_INVALID_HANDLE;
    bool whole = false;
    std::size_t wanted = utf8.size();
    if (GetConsoleMode(stream, &mode)) {
        const std::wstring wide = voska::wideText(utf8);
        wanted = wide.size();
        whole = WriteConsoleW(stream, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    } else {
        whole = WriteFile(stream, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
    }
    if (!whole) return GetLastError() != 0 ? GetLastError() : ERROR_WRITE_FAULT;
    return written == wanted ? 0 : ERROR_DISK_FULL;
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

// Help and the version on standard output: a full disk or a closed pipe is
// told, with the status of a usage error, never a quiet failure.
int writeResult(std::string_view text) {
    const DWORD error = writeTo(STD_OUTPUT_HANDLE, withCrLf(text));
    if (error == 0) return 0;
    writeError("voska-editor: cannot write (standard output): " + voska::systemMessage(error) + "\r\n");
    return 2;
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
        return writeResult(voska::helpText());
    case voska::CommandLine::Action::Version:
        return writeResult(voska::versionText());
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
        writeError("voska-editor: " + voska::printableText(e.what()) + "\r\n");
        if (ownsConsole()) waitForKeyPress();
        return 1;
    }
}
