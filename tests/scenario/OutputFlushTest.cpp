// An output named by -o must survive a crash of the machine: its text is
// written to the temporary file, that file is flushed, and only then is it
// renamed over the old one. Renamed unflushed, a power cut can leave an
// empty file where the old one was whole. The page cache hides this from
// every other test, so the calls are recorded as the program makes them
// (flush/WriteCalls.h, flush/OutputCalls.cpp).
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "flush/WriteCalls.h"
#include "scenario/ScenarioHarness.h"

namespace {

using namespace voska;
using namespace voska::test;

using Call = WriteCall;

cli::DumpArguments dumping(const std::string& image, const std::string& output,
                           std::optional<std::string> csvKind = std::nullopt) {
    cli::DumpArguments args;
    args.image = image;
    args.output = output;
    args.csvKind = std::move(csvKind);
    return args;
}

// apply's or unapply's image written to a copy, not in place.
cli::ApplyArguments copying(const std::string& patch, const std::string& image, const std::string& output) {
    cli::ApplyArguments args;
    args.patches = {patch};
    args.image = image;
    args.output = output;
    return args;
}

TEST(OutputFlush, AnOutputIsFlushedBeforeItReplacesTheOldFile) {
    const TempImage image(sampleImage());
    const std::string output = image.path() + ".out";
    const TextFile patch(image, "patch", "[aircraft.3]\nspeed = 160\n");
    const TextFile mod(image, "mod", "[mod]\nname = \"m\"\n[aircraft.3]\nspeed = { value = 160, base = 150 }\n");
    struct Case {
        const char* what;
        std::function<int(cli::Output&)> run;
    };
    const std::vector<Case> cases = {
        {"dump", [&](cli::Output& io) { return cli::dump(dumping(image.path(), output), io); }},
        {"dump --csv", [&](cli::Output& io) { return cli::dump(dumping(image.path(), output, "target"), io); }},
        {"report", [&](cli::Output& io) { return cli::report({image.path(), std::nullopt, output}, io); }},
        {"report of a mod", [&](cli::Output& io) { return cli::report({image.path(), image.path(), output}, io); }},
        {"apply -o", [&](cli::Output& io) { return cli::apply(copying(patch.path(), image.path(), output), io); }},
        {"apply -o of a mod", [&](cli::Output& io) { return cli::apply(copying(mod.path(), image.path(), output), io); }},
        {"unapply -o",
         [&](cli::Output& io) { return cli::unapply({mod.path(), image.path(), output, false, false, false}, io); }},
    };
    for (const Case& c : cases) {
        const TextFile old(image, "out", "the old text, whole\n");
        writeCalls.clear();
        recordingWriteCalls = true;
        const CommandRun run = runCommand(c.run);
        recordingWriteCalls = false;
        ASSERT_EQ(run.status, 0) << c.what << ": " << run.err;
        // Every write, then the flush, then the rename: "oosr".
        std::string order;
        for (const Call& call : writeCalls) order += call.what;
        EXPECT_TRUE(std::regex_match(order, std::regex("o+sr"))) << c.what << ": " << order;
        for (const Call& call : writeCalls) {
            if (call.what == 'r') continue;
            EXPECT_EQ(call.fd, writeCalls.front().fd) << c.what << ": another file";
        }
    }
}

}  // namespace
