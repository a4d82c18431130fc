#include <cstddef>
#include <cstdio>

#include "console/Console.h"
#include "console/posix/PosixTerminal.h"
#include "shell/Shell.h"

// The editor's link sends the C++ runtime's demangler here (--wrap), so the
// runtime linked in leaves it out: 48 kB, a fifth of the program, resident
// at every start. Only the message for an exception nothing catches used
// it; that message now names the type in its mangled form, and main
// catches every standard exception.
extern "C" char* __wrap___cxa_demangle(const char*, char*, std::size_t*, int* status) {
    if (status != nullptr) *status = -2;  // "not a name it can demangle"
    return nullptr;
}

int main() {
    try {
        voska::PosixTerminal terminal;
        voska::Console console(terminal);
        const int status = voska::runShell(console);
        terminal.finish(console.screen());
        return status;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "voska-editor: %s\n", e.what());
        return 1;
    }
}
