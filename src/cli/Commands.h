#pragma once

#include <iosfwd>
#include <string>

namespace voska::cli {

// Exit statuses as diff has them.
inline constexpr int Success = 0;  // done; no difference, nothing found
inline constexpr int Found = 1;    // differences or findings
inline constexpr int Trouble = 2;  // a usage error, a rejected patch, a file that cannot be read or written

// Where a command writes: its result and its messages.
struct Output {
    std::ostream& out;
    std::ostream& err;
};

struct DumpArguments {
    std::string image;
    std::string output;   // empty or "-": standard output
    std::string csvKind;  // empty: the whole scenario as TOML
};
int dump(const DumpArguments& args, Output& io);

struct ApplyArguments {
    std::string patch;
    std::string image;
    std::string base;  // empty: none
    bool dryRun = false;
    bool exact = false;
};
int apply(const ApplyArguments& args, Output& io);

int diff(const std::string& from, const std::string& to, Output& io);

int check(const std::string& image, Output& io);

struct ReportArguments {
    std::string image;
    std::string modded;  // empty: the page of one scenario; otherwise what changed from image to this
    std::string output;  // empty or "-": standard output
};
int report(const ReportArguments& args, Output& io);

}  // namespace voska::cli
