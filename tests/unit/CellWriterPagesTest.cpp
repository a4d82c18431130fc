// The cell writer on the program's own full-page changes (the menu to each
// editor and back, every list page), against the benchmark's floor: the
// least that the changed cells need.
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "SampleImage.h"
#include "bench/Floor.h"
#include "console/CellWriter.h"
#include "console/Console.h"
#include "console/ScriptedTerminal.h"
#include "console/posix/TerminfoExpansion.h"
#include "shell/Shell.h"
#include "support/FixedTerminals.h"
#include "support/TempImage.h"
#include "unit/WriterCheck.h"

using namespace voska;

namespace {

constexpr const char* ListPause = "or any other key to continue";

struct Shown {
    Screen screen;
    int row;
    int column;
    std::string tag;  // what led to it; empty when it is not measured
};

bool showsPause(const Screen& screen) {
    for (int r = 0; r < Screen::Rows; ++r) {
        if (screen.rowText(r).find(ListPause) != std::string::npos) return true;
    }
    return false;
}

// A user at the keyboard: each key comes once the program has shown its
// screen and waits, and a list is paged through while it shows its pause.
class User : public Terminal {
public:
    struct Step {
        std::string keys;
        std::string tag;
        bool paging = false;
    };
    explicit User(const std::vector<Step>& steps) : steps_(steps.begin(), steps.end()) {}

    void show(const Screen& screen, int row, int column) override {
        shown.push_back({screen, row, column, tag_});
        settled_ = true;
    }

    std::optional<PcKey> readKey(int) override {
        if (!settled_) return std::nullopt;
        while (!steps_.empty()) {
            const Step& step = steps_.front();
            if (step.paging && showsPause(shown.back().screen)) return deliver('x', step.tag);
            if (!step.paging && at_ < step.keys.size()) return deliver(step.keys[at_++], step.tag);
            steps_.pop_front();
            at_ = 0;
        }
        throw ScriptExhausted();
    }

    void discardTypeAhead() override {}

    std::vector<Shown> shown;

private:
    PcKey deliver(char key, const std::string& tag) {
        tag_ = tag;
        settled_ = false;
        return PcKey{static_cast<std::uint8_t>(key), false};
    }

    std::deque<Step> steps_;
    std::size_t at_ = 0;
    std::string tag_;
    bool settled_ = false;
};

// Every screen the program shows on the way through the menu, each editor
// and each list, tagged with the change it measures.
std::vector<Shown> programScreens() {
    const test::TempImage image(makeSampleImage());
    const std::string esc(1, '\x1b');
    struct Editor {
        char key;
        const char* name;
        bool list;
    };
    const Editor editors[] = {{'a', "AC", true},   {'b', "LWAG", true}, {'c', "USAG", true}, {'d', "TARGET", true},
                              {'e', "FD", false},  {'f', "FO", false},  {'g', "FR", false},  {'h', "MISC", false}};
    std::vector<User::Step> steps{{image.path() + "\r", ""}};
    for (const Editor& e : editors) {
        steps.push_back({std::string(1, e.key), "menu to editor"});
        steps.push_back({esc, "editor to menu"});
    }
    for (const Editor& e : editors) {
        if (!e.list) continue;
        steps.push_back({std::string(1, e.key), ""});
        steps.push_back({"v", std::string(e.name) + " list page"});
        steps.push_back({"", std::string(e.name) + " list page", true});
        steps.push_back({esc, ""});
    }
    steps.push_back({"q", ""});
    User user(steps);
    Console console(user);
    try {
        runShell(console);
    } catch (const ScriptExhausted&) {
    }
    // The last key of a list brings the editor back: its own change.
    for (Shown& s : user.shown) {
        if (s.tag.find(" list page") != std::string::npos && !showsPause(s.screen)) {
            s.tag.replace(s.tag.find(" page"), 5, " end");
        }
    }
    return user.shown;
}

bench::MoveCosts floorCosts(const TerminalCaps& caps) {
    static const std::map<std::string, Cap> names = {
        {"cup", Cap("cup")},   {"hpa", Cap("hpa")},   {"vpa", Cap("vpa")},   {"cuf", Cap("cuf")}, {"cub", Cap("cub")},
        {"cud", Cap("cud")},   {"cuu", Cap("cuu")},   {"ech", Cap("ech")},   {"home", Cap("home")}, {"cr", Cap("cr")},
        {"cuf1", Cap("cuf1")}, {"cub1", Cap("cub1")}, {"cud1", Cap("cud1")}, {"cuu1", Cap("cuu1")}, {"el", Cap("el")},
        {"cnorm", Cap("cnorm")}};
    return bench::MoveCosts(
        [&caps](const char* name, int first, int second) -> std::optional<std::string> {
            const auto found = names.find(name);
            if (found == names.end() || caps[found->second].empty()) return std::nullopt;
            return terminfoExpansion(caps[found->second], first, second);
        },
        caps.backColorErase);
}

struct Sum {
    int changes = 0;
    long bytes = 0;
    long floor = 0;
};

}  // namespace

TEST(CellWriterPages, WithinTheFloor) {
    const std::vector<Shown> screens = programScreens();
    std::map<std::string, int> tags;
    for (const Shown& s : screens) ++tags[s.tag];
    // The menu to each of the eight editors and back, every page of the four lists.
    ASSERT_EQ(tags["menu to editor"], 8);
    ASSERT_EQ(tags["editor to menu"], 8);
    ASSERT_EQ(tags["AC list end"], 1);
    ASSERT_EQ(tags["TARGET list end"], 1);
    ASSERT_GE(tags["LWAG list page"], 5);

    for (test::FixedTerminal t : test::fixedTerminals()) {
        SCOPED_TRACE(t.name);
        // A terminal in raw output mode: cud1 is a plain line feed, as the floor counts it.
        t.caps.lineFeedReturns = false;
        const CellWriter writer(t.caps, terminfoExpansion);
        const bench::MoveCosts costs = floorCosts(t.caps);
        test::WriterTerminal terminal(t.caps);
        CellWriter::Pen pen;
        terminal.feed(*writer.repaint(screens.front().screen, screens.front().row, screens.front().column, pen));
        std::map<std::string, Sum> sums;
        for (std::size_t i = 1; i < screens.size(); ++i) {
            const Shown& from = screens[i - 1];
            const Shown& to = screens[i];
            const pty::Picture before = terminal.vt().picture();
            pty::Pen floorPen = terminal.vt().pen();
            const auto bytes = writer.update(from.screen, to.screen, from.row, from.column, to.row, to.column, pen);
            ASSERT_TRUE(bytes) << i;
            terminal.feed(*bytes);
            ASSERT_EQ(terminal.differenceFrom(to.screen, to.row, to.column), "") << i << " " << to.tag;
            ASSERT_EQ(terminal.penDifference(pen), "") << i;
            if (to.tag.empty()) continue;
            Sum& sum = sums[to.tag];
            ++sum.changes;
            sum.bytes += static_cast<long>(bytes->size());
            sum.floor += bench::floorBytes(before, terminal.vt().picture(), floorPen, costs);
        }
        // The bound the benchmark states: the floor itself where colours
        // are set as they are, a quarter more where bold must be ended by
        // sgr0 and both colours set again (8 colours, or none).
        const double bound = t.caps.depth == ColorDepth::Sixteen ? 1.0 : 1.25;
        for (const auto& [tag, sum] : sums) {
            const double ratio = static_cast<double>(sum.bytes) / static_cast<double>(sum.floor);
            std::printf("%-16s %-20s %3d changes %7.1f bytes %7.1f floor %5.2f\n", t.name.c_str(), tag.c_str(),
                        sum.changes, static_cast<double>(sum.bytes) / sum.changes,
                        static_cast<double>(sum.floor) / sum.changes, ratio);
            EXPECT_LE(ratio, bound) << tag;
        }
    }
}
