#include <cstdio>

#include "console/Console.h"
#include "console/posix/PosixTerminal.h"
#include "shell/Shell.h"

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
