#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "console/Console.h"
#include "console/posix/PosixTerminal.h"
#include "shell/CommandLine.h"
#include "shell/Shell.h"
#include "system/SystemMessages.h"
#include "text/PrintableText.h"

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

// 0 when the whole text reached the stream, else the system's error.
int print(std::FILE* stream, const std::string& text) {
    errno = 0;
    if (std::fputs(text.c_str(), stream) >= 0 && std::fflush(stream) == 0) return 0;
    return errno != 0 ? errno : EIO;
}

// Help and the version on standard output: a full disk or a closed pipe is
// told, with the status of a usage error, never a quiet failure.
int printResult(const std::string& text) {
    const int error = print(stdout, text);
    if (error == 0) return 0;
    print(stderr, "voska-editor: cannot write (standard output): " + voska::systemMessage(error) + "\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    const voska::CommandLine line = voska::parseCommandLine(arguments);
    // These need no terminal, and a failed write must not pass for success.
    switch (line.action) {
    case voska::CommandLine::Action::Help:
        return printResult(voska::helpText());
    case voska::CommandLine::Action::Version:
        return printResult(voska::versionText());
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
        print(stderr, "voska-editor: " + voska::printableText(e.what()) + "\n");
        return 1;
    }
}
