#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/CommandTable.h"
#include "cli/Commands.h"

namespace CLI {
class Option;
}  // namespace CLI

namespace voska::cli {

// voska-image's command line, read through CLI11. CommandLine.cpp is the one
// file that includes CLI11's headers, as each file that does gets its own
// copy of CLI11's global validators, built at every start; the commands set
// themselves up through the rules below, the same for every command.

// A file the command needs at a place of its own (IMAGE, PATCH, A, B). An
// empty name names nothing: it is refused, never taken for an argument
// left out.
void fileArgument(CLI::App& command, std::string place, std::string& target, std::string about);

// One or more files at a place (PATCH...), then one more at a place of its
// own (IMAGE), as "apply A.toml B.toml IMAGE" gives them: the last file
// named goes to the second place. Empty names are refused as above.
void filesThenFile(CLI::App& command, std::string places, std::vector<std::string>& targets, std::string about,
                   std::string place, std::string& target, std::string placeAbout);

// An option, or a place, that may be left out: given, even empty, it holds
// a value, so that its presence is CLI11's and never the emptiness of a
// text (an empty --base would merge two ways, -o '' write to standard
// output). An empty value is refused as naming no `names` ("file", "record
// kind"); `valueName` is what the help shows after the option, none when
// empty.
CLI::Option* optionalText(CLI::App& command, std::string name, std::optional<std::string>& target,
                          std::string about, std::string valueName, const std::string& names);

CLI::Option* flag(CLI::App& command, std::string name, bool& target, std::string about);
// An option the command cannot do without.
void required(CLI::Option* option);
// `option` is refused without `needed`; `one` and `other` together.
void needs(CLI::Option* option, CLI::Option* needed);
void excludes(CLI::Option* one, CLI::Option* other);
// A line the command's help ends with.
void footer(CLI::App& command, std::string text);

// Every row of the table added to the program as its subcommand, in
// order, and set up.
void addCommands(CLI::App& program);

// The arguments (the program's name first) read, and the command they
// name run: its exit status, or Trouble, with the reason said, when the
// arguments are wrong; Success for help and the version.
int runCommandLine(const std::vector<std::string>& arguments, Output& io);

}  // namespace voska::cli
