#pragma once

#include <optional>
#include <span>
#include <string>

namespace voska {

// What the editor's arguments ask for: to edit (the image they name, if
// any), the help or the version printed, or, for arguments it does not
// take, the usage line and exit status 2.
struct CommandLine {
    enum class Action { Edit, Help, Version, Usage };
    Action action = Action::Edit;
    std::optional<std::string> imageName;
    // For Usage: what is wrong, in one line.
    std::string problem;
};

// The arguments after the program's name. One IMAGE at most, taken as it is
// ("q" names a file) but never empty; --help (-h) and --version; "--" ends
// the options, so that a name after it may begin with "-". The problem
// quotes the arguments printable, whatever bytes they hold.
CommandLine parseCommandLine(std::span<const std::string> arguments);

// The texts printed for --help, --version and a usage error, each ending in
// a newline.
std::string helpText();
std::string versionText();
std::string usageText(const std::string& problem);

}  // namespace voska
