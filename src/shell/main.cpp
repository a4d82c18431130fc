#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "console/Console.h"
#include "console/posix/PosixTerminal.h"
#include "shell/CommandLine.h"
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

namespace {

// True when the whole text reached the stream.
bool print(std::FILE* stream, const std::string& text) {
    return std::fputs(text.c_str(), stream) >= 0 && std::fflush(stream) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    const voska::CommandLine line = voska::parseCommandLine(arguments);
    // These need no terminal, and a failed write must not pass for success.
    switch (line.action) {
    case voska::CommandLine::Action::Help:
        return print(stdout, voska::helpText()) ? 0 : 1;
    case voska::CommandLine::Action::Version:
        return print(stdout, voska::versionText()) ? 0 : 1;
    case voska::CommandLine::Action::Usage:
        print(stderr, voska::usageText(line.problem));
        return 2;
    case voska::CommandLine::Action::Edit:
        break;
    }
    try {
        voska::PosixTerminal terminal;
        voska::Console console(terminal);
        const int status = voska::runShell(console, voska::MenuEntries, {.imageName = line.imageName});
        terminal.finish(console.screen());
        return status;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "voska-editor: %s\n", e.what());
        return 1;
    }
}
