#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "cli/SystemIo.h"

namespace CLI {
class App;
}  // namespace CLI

namespace voska::cli {

// Exit statuses as diff has them.
inline constexpr int Success = 0;  // done; no difference, nothing found
inline constexpr int Found = 1;    // differences or findings
inline constexpr int Trouble = 2;  // a usage error, a rejected patch, a file that cannot be read or written

// Where a command writes: its result and its messages, and which files the
// program's standard input and output are (when they are regular files),
// so that an output that is one of the inputs is refused.
struct Output {
    std::ostream& out;
    std::ostream& err;
    std::optional<FileIdentity> standardInput = std::nullopt;
    std::optional<FileIdentity> standardOutput = std::nullopt;
};

// Each command: its arguments and the function that does its work, which
// the tests call as it is; its set-up, which gives its CLI11 subcommand its
// arguments and options; and its run, which does the work once the
// arguments are parsed. Its file holds all of them and keeps the arguments
// the program was given, which the set-up binds and the run reads: one
// parse a process needs one set, and kept there rather than allocated they
// leave the program's allocations as they were when main held them. The
// table (cli/CommandTable.cpp) lists each command.

struct DumpArguments {
    std::string image;
    std::optional<std::string> output;   // none or "-": standard output
    std::optional<std::string> csvKind;  // none: the whole scenario as TOML
    bool byteOrderMark = false;  // the CSV starts with one, for spreadsheets that need it
};
int dump(const DumpArguments& args, Output& io);
void setUpDump(CLI::App& command);
int runDump(Output& io);

struct ApplyArguments {
    std::vector<std::string> patches;  // a patch, an image, or mods in order
    std::string image;
    std::optional<std::string> base;    // none: a two-way apply
    std::optional<std::string> output;  // none: IMAGE changed in place
    bool dryRun = false;
    bool exact = false;
    bool ours = false;       // a conflict keeps the image's value
    bool theirs = false;     // a conflict takes the patch's value
    bool laterWins = false;  // of two mods that collide, the later wins
};
int apply(const ApplyArguments& args, Output& io);
void setUpApply(CLI::App& command);
int runApply(Output& io);

struct UnapplyArguments {
    std::string mod;
    std::string image;
    std::optional<std::string> output;  // none: IMAGE changed in place
    bool dryRun = false;
    bool ours = false;    // a conflict keeps the image's value
    bool theirs = false;  // a conflict restores the base value
};
int unapply(const UnapplyArguments& args, Output& io);
void setUpUnapply(CLI::App& command);
int runUnapply(Output& io);

struct StatusArguments {
    std::vector<std::string> mods;
    std::string image;
};
int status(const StatusArguments& args, Output& io);
void setUpStatus(CLI::App& command);
int runStatus(Output& io);

struct DiffArguments {
    std::string from;
    std::string to;
    bool everyByteRun = false;  // list every run of bytes no field shows that differ
};
int diff(const DiffArguments& args, Output& io);
void setUpDiff(CLI::App& command);
int runDiff(Output& io);

int check(const std::string& image, Output& io);
void setUpCheck(CLI::App& command);
int runCheck(Output& io);

struct LayoutArguments {
    bool everyRecord = false;
    bool csv = false;
};
int layout(const LayoutArguments& args, Output& io);
void setUpLayout(CLI::App& command);
int runLayout(Output& io);

struct ModArguments {
    std::string base;
    std::string modded;
    std::optional<std::string> output;  // none or "-": standard output
    std::optional<std::string> name;    // required; the others may be left out
    std::optional<std::string> version;
    std::optional<std::string> author;
    std::optional<std::string> description;
};
int mod(const ModArguments& args, Output& io);
void setUpMod(CLI::App& command);
int runMod(Output& io);

struct MergeArguments {
    std::string base;
    std::string ours;  // replaced by the merged image
    std::string theirs;
    std::optional<std::string> label;  // how the messages name OURS; none: by its file's name
};
int merge(const MergeArguments& args, Output& io);
void setUpMerge(CLI::App& command);
int runMerge(Output& io);

int textconv(const std::string& file, Output& io);
void setUpTextconv(CLI::App& command);
int runTextconv(Output& io);

struct ReportArguments {
    std::string image;
    std::optional<std::string> modded;  // none: the page of one scenario; else what changed from image to this
    std::optional<std::string> output;  // none or "-": standard output
};
int report(const ReportArguments& args, Output& io);
void setUpReport(CLI::App& command);
int runReport(Output& io);

}  // namespace voska::cli
