// The README's worked example of mods, run as written: its commands and the
// output it shows, taken from README.md, in a folder laid out as scripts/run
// lays out build-run (the programs, and the sample image in sample/). A line
// that differs fails the test by its line in the README.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "scenario/ImageToolRun.h"
#include "scenario/ScenarioHarness.h"
#include "support/WorkFolder.h"

using namespace voska;
using namespace voska::test;

namespace {

// A command of the example, where it stands in the README, and the lines
// the README shows it print.
struct Step {
    int line;
    std::string command;
    std::vector<std::pair<int, std::string>> output;
};

std::vector<std::string> readmeLines() {
    std::ifstream in(VOSKA_README, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The code block after the marker: "$ " begins a command (a line ending in
// a backslash goes on at the next), anything else is its output.
std::vector<Step> exampleSteps(const std::vector<std::string>& lines, const std::string& marker) {
    std::vector<Step> steps;
    std::size_t i = 0;
    while (i < lines.size() && !lines[i].starts_with(marker)) ++i;
    if (i + 1 >= lines.size() || lines[i + 1] != "```") return steps;
    for (i += 2; i < lines.size() && lines[i] != "```"; ++i) {
        const int number = static_cast<int>(i) + 1;
        if (!lines[i].starts_with("$ ")) {
            if (!steps.empty()) steps.back().output.emplace_back(number, lines[i]);
            continue;
        }
        Step step{number, lines[i].substr(2), {}};
        while (step.command.ends_with("\\") && i + 1 < lines.size()) step.command += "\n" + lines[++i];
        steps.push_back(std::move(step));
    }
    return steps;
}

// Each step's output as the shell gives it, standard error among standard
// output, each after a line that marks where it starts.
constexpr std::string_view Mark = "@@ voska-readme-step ";

std::vector<std::vector<std::string>> runSteps(const std::vector<Step>& steps, const std::string& folder) {
    std::string script = "exec 2>&1\n";
    for (std::size_t s = 0; s < steps.size(); ++s) {
        script += "printf '%s\\n' '" + std::string(Mark) + std::to_string(s) + "'\n" + steps[s].command + "\n";
    }
    RunOptions options;
    options.workingDirectory = folder;
    const ProgramResult run = runProgram("/bin/bash", {"-c", script}, {}, options);
    std::vector<std::vector<std::string>> outputs;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(Mark)) {
            outputs.emplace_back();
        } else if (!outputs.empty()) {
            outputs.back().push_back(line);
        }
    }
    return outputs;
}

}  // namespace

TEST(ReadmeExample, ModsMadeSharedStackedAndTakenOutAsTheReadmeShows) {
    const std::vector<Step> steps =
        exampleSteps(readmeLines(), "<!-- example: run as written by tests/scenario/ReadmeExampleTest.cpp -->");
    ASSERT_GT(steps.size(), 5u) << "README.md has no example after its marker";
    const WorkFolder root("voska-readme-");
    std::filesystem::create_directories(root.at("build-run/sample"));
    std::filesystem::create_symlink(VOSKA_IMAGE_TOOL, root.at("build-run/voska-image"));
    root.write("build-run/sample/VOSKA.IMG", sampleImage());

    const std::vector<std::vector<std::string>> outputs = runSteps(steps, root.path());
    ASSERT_EQ(outputs.size(), steps.size());
    for (std::size_t s = 0; s < steps.size(); ++s) {
        const Step& step = steps[s];
        const std::vector<std::string>& got = outputs[s];
        for (std::size_t k = 0; k < std::max(step.output.size(), got.size()); ++k) {
            const int line = k < step.output.size() ? step.output[k].first : step.line;
            const std::string wanted = k < step.output.size() ? step.output[k].second : "(nothing more)";
            const std::string actual = k < got.size() ? got[k] : "(nothing more)";
            EXPECT_EQ(actual, wanted) << "README.md:" << line << ", the output of: " << step.command;
            if (actual != wanted) break;
        }
    }
}
