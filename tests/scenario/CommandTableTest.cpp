// The shell completion and the manual page against voska-image's table of
// commands: a command in the table that either lacks, or an option of its
// set-up that either lacks, fails here by its name.
#include <CLI/CLI.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/CommandTable.h"
#include "image/ImageModel.h"

using namespace voska::cli;

namespace {

std::string fileText(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

bool has(const std::vector<std::string>& words, const std::string& word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// What stands between the quotes after `opening` on the first line that
// starts with it (blanks before it aside); nothing when no line does.
std::optional<std::string> quotedAfter(const std::string& text, const std::string& opening) {
    for (const std::string& line : linesOf(text)) {
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, opening.size(), opening) != 0) continue;
        const std::size_t from = start + opening.size();
        return line.substr(from, line.find('"', from) - from);
    }
    return std::nullopt;
}

// Each command's options as they are typed, "-o" and "--output"; help,
// which every command has, and the arguments without a name aside.
struct CommandOptions {
    std::string name;
    std::vector<std::string> options;
};

std::vector<CommandOptions> everyCommandsOptions() {
    CLI::App program;
    addCommands(program);
    std::vector<CommandOptions> found;
    for (const Command& row : commandTable()) {
        CommandOptions entry{std::string(row.name), {}};
        const CLI::App* command = program.get_subcommand(entry.name);
        for (const CLI::Option* option : command->get_options()) {
            if (option == command->get_help_ptr() || option->get_positional()) continue;
            for (const std::string& name : option->get_snames()) entry.options.push_back("-" + name);
            for (const std::string& name : option->get_lnames()) entry.options.push_back("--" + name);
        }
        found.push_back(entry);
    }
    return found;
}

// A name as the manual page sets it: every hyphen escaped.
std::string roff(const std::string& text) {
    std::string out;
    for (const char c : text) out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out;
}

// `word` in `text`, not as the start of a longer word ("\-\-csv" is not
// in "\-\-csvs").
bool holdsWord(const std::string& text, const std::string& word) {
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        if (end == text.size() || !(std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '\\')) {
            return true;
        }
    }
    return false;
}

// The text of a section of the page: from its .SH line to the next.
std::string section(const std::string& page, const std::string& title) {
    const std::size_t start = page.find(".SH " + title + "\n");
    if (start == std::string::npos) return {};
    return page.substr(start, page.find("\n.SH ", start + 1) - start);
}

}  // namespace

TEST(CommandTable, TheCompletionOffersEveryCommandAndItsOptions) {
    const std::string script = fileText(VOSKA_IMAGE_COMPLETION);
    ASSERT_FALSE(script.empty()) << VOSKA_IMAGE_COMPLETION;
    const std::optional<std::string> listed = quotedAfter(script, "local commands=\"");
    ASSERT_TRUE(listed) << "the completion has no list of commands";
    const std::vector<std::string> commands = wordsOf(*listed);
    for (const CommandOptions& command : everyCommandsOptions()) {
        EXPECT_TRUE(has(commands, command.name)) << "the completion's commands lack " << command.name;
        if (command.options.empty()) continue;
        const std::optional<std::string> offered = quotedAfter(script, command.name + ") options=\"");
        ASSERT_TRUE(offered) << "the completion offers no options for " << command.name;
        for (const std::string& option : command.options) {
            EXPECT_TRUE(has(wordsOf(*offered), option)) << "the completion of " << command.name << " lacks " << option;
        }
    }
    for (const std::string& name : commands) EXPECT_TRUE(isCommand(name)) << "the completion offers " << name;
    // dump --csv offers the record kinds of the model, all of them.
    const std::size_t csv = script.find("--csv)");
    ASSERT_NE(csv, std::string::npos) << "the completion has no case for --csv";
    const std::string words = "compgen -W \"";
    const std::size_t from = script.find(words, csv);
    ASSERT_NE(from, std::string::npos) << "the completion offers no record kinds for --csv";
    const std::size_t start = from + words.size();
    const std::string kinds = script.substr(start, script.find('"', start) - start);
    std::vector<std::string> modelKinds;
    for (const voska::RecordKind* kind : voska::ImageKinds) modelKinds.emplace_back(kind->key);
    EXPECT_EQ(wordsOf(kinds), modelKinds) << "the completion's kinds for --csv are not the model's";
}

TEST(CommandTable, TheManualPageDescribesEveryCommandAndItsOptions) {
    const std::string page = fileText(VOSKA_IMAGE_PAGE_TEMPLATE);
    ASSERT_FALSE(page.empty()) << VOSKA_IMAGE_PAGE_TEMPLATE;
    const std::string name = section(page, "NAME");
    const std::vector<std::string> synopsis = linesOf(section(page, "SYNOPSIS"));
    const std::vector<std::string> described = linesOf(section(page, "COMMANDS"));
    for (const CommandOptions& command : everyCommandsOptions()) {
        const std::string set = roff(command.name);
        EXPECT_TRUE(holdsWord(name, set)) << "the manual page's NAME line lacks " << command.name;
        const bool inSynopsis = std::any_of(synopsis.begin(), synopsis.end(), [&](const std::string& line) {
            return line == ".B voska-image " + set || line.starts_with(".B voska-image " + set + " ");
        });
        EXPECT_TRUE(inSynopsis) << "the manual page's SYNOPSIS lacks " << command.name;
        const bool hasEntry = std::any_of(described.begin(), described.end(), [&](const std::string& line) {
            return line == ".B " + set || line.starts_with(".BI \"" + set + " ");
        });
        EXPECT_TRUE(hasEntry) << "the manual page's COMMANDS has no entry for " << command.name;
        for (const std::string& option : command.options) {
            EXPECT_TRUE(holdsWord(page, roff(option))) << "the manual page lacks " << command.name << "'s " << option;
        }
    }
}

TEST(CommandTable, EveryRowIsWhole) {
    for (const Command& row : commandTable()) {
        EXPECT_FALSE(row.summary.empty()) << row.name;
        EXPECT_NE(row.setUp, nullptr) << row.name;
        EXPECT_NE(row.run, nullptr) << row.name;
    }
}
