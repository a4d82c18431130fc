#include "console/win32/ConsoleRescue.h"

#include <atomic>
#include <csignal>
#include <stdexcept>

namespace voska {

namespace {

// What the handlers need. The control handler runs on a thread of its own
// and the others know no context, so this is the backend's one mutable
// global; apart from the atomic flags it is written only before the
// handlers are installed.
struct RescueState {
    std::atomic<bool> exists{false};
    std::atomic<bool> pending{false};
    HANDLE input = nullptr;
    HANDLE activeBuffer = nullptr;
    DWORD inputMode = 0;
    LPTOP_LEVEL_EXCEPTION_FILTER previousFilter = nullptr;
    void (*previousAbort)(int) = SIG_DFL;
};

RescueState rescue;

// Safe to call from any thread, and more than once: only the first call
// touches the console.
void restoreConsole() {
    if (!rescue.pending.exchange(false)) return;
    SetConsoleActiveScreenBuffer(rescue.activeBuffer);
    SetConsoleMode(rescue.input, rescue.inputMode);
}

BOOL WINAPI onControl(DWORD event) {
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        restoreConsole();
        // Every accepted entry is already in the file; Ctrl+C just ends.
        ExitProcess(130);
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        restoreConsole();
        return FALSE;  // the system's own handler ends the program
    default:
        return FALSE;
    }
}

LONG WINAPI onCrash(EXCEPTION_POINTERS* exception) {
    restoreConsole();
    return rescue.previousFilter != nullptr ? rescue.previousFilter(exception) : EXCEPTION_CONTINUE_SEARCH;
}

extern "C" void onAbort(int signal) {
    restoreConsole();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

ConsoleRescue::ConsoleRescue(HANDLE input, HANDLE activeBuffer) {
    if (rescue.exists.exchange(true)) throw std::logic_error("only one ConsoleRescue may exist");
    rescue.input = input;
    rescue.activeBuffer = activeBuffer;
    GetConsoleMode(input, &rescue.inputMode);
    rescue.pending = true;
    SetConsoleCtrlHandler(onControl, TRUE);
    rescue.previousFilter = SetUnhandledExceptionFilter(onCrash);
    rescue.previousAbort = std::signal(SIGABRT, onAbort);
}

ConsoleRescue::~ConsoleRescue() {
    restoreConsole();
    std::signal(SIGABRT, rescue.previousAbort);
    SetUnhandledExceptionFilter(rescue.previousFilter);
    SetConsoleCtrlHandler(onControl, FALSE);
    rescue.exists = false;
}

void ConsoleRescue::restore() { restoreConsole(); }

}  // namespace voska
