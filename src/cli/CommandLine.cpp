#include "cli/CommandLine.h"

#include <CLI/CLI.hpp>

#include <sstream>

#include "system/Version.h"
#include "text/PrintableText.h"
#include "text/Utf8.h"

namespace voska::cli {

namespace {

constexpr std::string_view About =
    "The scenario image as text: dump it, apply a changed dump, compare, check, map its fields, draw it as a page; "
    "make mods, apply several at once, take them out, say which an image holds; git's diff and merge drivers.";

constexpr std::string_view MoreHelp = "Run voska-image --help, or voska-image COMMAND --help, for more information.\n";

// The command the arguments name, before CLI11 reads them: an unknown one
// is named in the message, not taken for a stray argument.
bool commandIsKnown(const std::vector<std::string>& args, Output& io) {
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-h" || arg == "--help" || arg == "--version") return true;
        if (arg == "--") break;
        if (!arg.empty() && arg[0] == '-') return true;  // CLI11 says what is wrong with it
        if (isCommand(arg)) return true;
        io.err << "voska-image: unknown command " << quotedText(arg) << "; commands: " << commandList() << '\n';
        return false;
    }
    io.err << "voska-image: a command is required; commands: " << commandList() << "\n"
           << "Run voska-image --help for more information.\n";
    return false;
}

// CLI11 takes "--output=" for "--output" and the value from the next
// argument, so that "dump --output= A.IMG B.IMG" would write over A.IMG:
// an option given an empty value is refused before CLI11 reads it.
bool noEmptyValue(const std::vector<std::string>& args, Output& io) {
    for (std::size_t i = 1; i < args.size() && args[i] != "--"; ++i) {
        if (!args[i].starts_with("--") || !args[i].ends_with('=')) continue;
        io.err << "voska-image: " << printableText(args[i]) << " gives an empty value, which names nothing\n"
               << MoreHelp;
        return false;
    }
    return true;
}

// The width every help text fits: a terminal's 80 columns.
constexpr std::size_t HelpWidth = 80;

// Where a help line's words begin after its option or command: the column
// after the last run of two spaces or more, or its own indent.
std::size_t hangingIndent(std::string_view line) {
    const std::size_t indent = line.find_first_not_of(' ');
    if (indent == std::string_view::npos) return 0;
    const std::size_t gap = line.find("  ", indent);
    if (gap == std::string_view::npos) return indent;
    const std::size_t words = line.find_first_not_of(' ', gap);
    return words == std::string_view::npos || words > HelpWidth / 2 ? indent : words;
}

// Each line longer than HelpWidth broken at its last space that fits, the
// rest under the line's words; a word longer than a line stays whole.
std::string wrappedHelp(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string line(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        const std::string hang(hangingIndent(line), ' ');
        while (utf8Characters(line) > HelpWidth) {
            std::size_t fit = 0;
            for (std::size_t i = 0, columns = 0; i < line.size() && columns <= HelpWidth; ++i) {
                if (line[i] == ' ' && i > hang.size()) fit = i;
                columns += beginsCharacter(line[i]);
            }
            if (fit == 0) break;
            out.append(line, 0, fit) += '\n';
            line = hang + line.substr(std::min(line.find_first_not_of(' ', fit), line.size()));
        }
        out.append(line) += '\n';
    }
    return out;
}

// CLI11's help, its long lines wrapped; the commands take it from the
// program as they are made.
class WrappingFormatter : public CLI::Formatter {
public:
    std::string make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const override {
        return wrappedHelp(CLI::Formatter::make_help(app, std::move(name), mode));
    }
};

CLI::Validator named(const std::string& what) {
    return CLI::Validator(
        [what](const std::string& value) { return value.empty() ? "an empty name names no " + what : std::string(); },
        "");
}

// What the program itself takes, before its commands are added: they take
// its failure message from it as they are made.
void setUpProgram(CLI::App& app) {
    app.formatter(std::make_shared<WrappingFormatter>());
    app.require_subcommand(1);
    app.fallthrough(false);
    // CLI11 ends the text with its own line end.
    std::string version = versionNotice("voska-image");
    version.pop_back();
    app.set_version_flag("--version", version);
    app.failure_message([](const CLI::App*, const CLI::Error& e) {
        // CLI11 quotes the arguments in its messages.
        return "voska-image: " + printableText(e.what()) + "\n" + std::string(MoreHelp);
    });
}

// The command the arguments chose, run; an exception it lets out is
// trouble, said in its own words.
int runChosen(const CLI::App& program, Output& io) {
    try {
        for (const Command& row : commandTable()) {
            if (program.got_subcommand(std::string(row.name))) return row.run(io);
        }
    } catch (const std::exception& e) {
        io.err << "voska-image: " << printableText(e.what()) << '\n';
    }
    return Trouble;
}

}  // namespace

void fileArgument(CLI::App& command, std::string place, std::string& target, std::string about) {
    command.add_option(std::move(place), target, std::move(about))->required()->check(named("file"));
}

void filesThenFile(CLI::App& command, std::string places, std::vector<std::string>& targets, std::string about,
                   std::string place, std::string& target, std::string placeAbout) {
    // CLI11 gives a place of many every file at the places, so the last is
    // handed on to the place after it once they are in; the options' work
    // is done in the order they are added, and so before the second's.
    // Each name is checked once it is known to be the first place's, so
    // that an empty IMAGE is told as IMAGE's.
    const std::string first = places;
    const std::string second = place;
    command
        .add_option_function<std::vector<std::string>>(
            std::move(places),
            [&command, &targets, first, second](const std::vector<std::string>& given) {
                targets = given;
                CLI::Option* last = command.get_option(second);
                if (targets.size() >= 2 && last->count() == 0) {
                    last->add_result(targets.back());
                    targets.pop_back();
                }
                for (const std::string& name : targets) {
                    if (name.empty()) throw CLI::ValidationError(first, "an empty name names no file");
                }
            },
            std::move(about))
        ->required()
        ->expected(1, -1);
    command.add_option(std::move(place), target, std::move(placeAbout))->required()->check(named("file"));
}

CLI::Option* optionalText(CLI::App& command, std::string name, std::optional<std::string>& target,
                          std::string about, std::string valueName, const std::string& names) {
    CLI::Option* option = command.add_option_function<std::string>(
        std::move(name), [&target](const std::string& value) { target = value; }, std::move(about));
    if (!valueName.empty()) option->option_text(std::move(valueName));
    return option->check(named(names));
}

CLI::Option* flag(CLI::App& command, std::string name, bool& target, std::string about) {
    return command.add_flag(std::move(name), target, std::move(about));
}

void required(CLI::Option* option) { option->required(); }

void needs(CLI::Option* option, CLI::Option* needed) { option->needs(needed); }

void excludes(CLI::Option* one, CLI::Option* other) { one->excludes(other); }

void footer(CLI::App& command, std::string text) { command.footer(std::move(text)); }

void addCommands(CLI::App& program) {
    for (const Command& row : commandTable()) {
        row.setUp(*program.add_subcommand(std::string(row.name), std::string(row.summary)));
    }
}

int runCommandLine(const std::vector<std::string>& arguments, Output& io) {
    if (!commandIsKnown(arguments, io) || !noEmptyValue(arguments, io)) return Trouble;
    CLI::App app{std::string(About), "voska-image"};
    setUpProgram(app);
    addCommands(app);
    try {
        // CLI11 reads a vector of arguments from its back, without the
        // program's name.
        std::vector<std::string> reversed(arguments.rbegin(), arguments.rend() - 1);
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        // Help and the version are success; every other problem with the
        // arguments is trouble.
        std::ostringstream shown;
        const int status = app.exit(e, shown, io.err);
        io.out << messageLines(shown.str());
        return status == 0 ? Success : Trouble;
    }
    return runChosen(app, io);
}

}  // namespace voska::cli
