#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/Commands.h"

namespace voska::cli {

// A row of voska-image's commands: its name, the line the program's help
// gives it, and its set-up and run, which its own file holds.
struct Command {
    std::string_view name;
    std::string_view summary;
    void (*setUp)(CLI::App& command);
    int (*run)(Output& io);
};

// Every command, in the order the help lists them: the program's dispatch,
// its help, the message about an unknown command, and the tests that hold
// the completion and the manual page to the commands all read this.
std::span<const Command> commandTable();

bool isCommand(std::string_view name);
// The names as a message lists them: "dump, apply, ...".
std::string commandList();

}  // namespace voska::cli
