// Cursor, editing and function keys reach the program as their PC codes, for
// the bytes each terminal really sends, shown through the menu's reactions.
#include <gtest/gtest.h>

#include <iostream>
#include <ostream>

#include "e2e/ShellDriver.h"
#include "e2e/TerminfoKeys.h"

namespace voska::e2e {
namespace {

struct KeyProfile {
    const char* name;
    std::string term;      // what TERM tells the program
    std::string keysFrom;  // whose terminfo gives the bytes sent
    bool modifiedFKeysOnly = false;
};
void PrintTo(const KeyProfile& value, std::ostream* os) { *os << value.name; }

// The keys of one profile, each with the reaction the menu must show.
class MenuKeys : public ::testing::TestWithParam<KeyProfile> {
protected:
    struct Probe {
        KeyCap key;
        std::string bytes;
    };

    std::vector<Probe> probes() const {
        const KeyProfile& p = GetParam();
        const TerminfoKeys source(p.keysFrom);
        std::vector<Probe> list;
        for (const KeyCap& key : pcKeyCaps()) {
            if (p.modifiedFKeysOnly && key.pcCode < 84) continue;
            if (auto bytes = source.get(key.cap)) list.push_back({key, *bytes});
        }
        return list;
    }

    SessionOptions options() const { return workspace.options(GetParam().term); }

    // One key at the menu of a running session; the session is back at the
    // menu afterwards.
    void checkInMenu(PtySession& s, const Probe& probe, MenuReaction want) {
        SCOPED_TRACE(probe.key.label + " (" + probe.key.cap + ", PC code " + std::to_string(probe.key.pcCode) +
                     ") must be " + describe(want));
        if (want.kind == Reaction::OpensEditor && catalog.built(want.editor)) {
            s.send(probe.bytes);
            ASSERT_TRUE(s.waitFor([&] { return showsEditor(s, want.editor); })) << s.screenText();
            s.send("\x1b");
            ASSERT_TRUE(s.waitFor([&] { return showsMenu(s); })) << s.screenText();
            return;
        }
        if (want.kind == Reaction::OpensEditor) ++weakChecks;
        // Ignored keys (and editors that return at once) leave the menu as it
        // was: the "o" that follows must find it and open an empty prompt.
        s.send(want.kind == Reaction::FilePrompt ? probe.bytes : probe.bytes + "o");
        ASSERT_TRUE(s.waitFor([&] { return showsPromptUnderMenu(s) || !s.running(); })) << s.screenText();
        ASSERT_TRUE(showsPromptUnderMenu(s)) << s.screenText();
        ASSERT_TRUE(enterName(s)) << s.screenText();
    }

    void checkQuits(const Probe& probe) {
        SCOPED_TRACE(probe.key.label + " (" + probe.key.cap + ") must quit");
        auto s = startAtMenu(options());
        ASSERT_TRUE(s);
        s->send(probe.bytes);
        const auto status = s->waitExit();
        ASSERT_TRUE(status) << s->screenText();
        EXPECT_TRUE(status->exited && status->code == 0) << status->describe();
        EXPECT_TRUE(showsClosingLine(*s)) << s->screenText();
    }

    Workspace workspace;
    EditorCatalog catalog{workspace.options()};
    int weakChecks = 0;
};

TEST_P(MenuKeys, EachKeyActsAsItsPcCode) {
    const auto list = probes();
    ASSERT_FALSE(list.empty());
    auto s = startAtMenu(options());
    ASSERT_TRUE(s);
    for (const Probe& probe : list) {
        const MenuReaction want = menuReaction(probe.key.pcCode);
        if (want.kind == Reaction::Quit) {
            checkQuits(probe);
        } else {
            checkInMenu(*s, probe, want);
        }
        if (HasFatalFailure()) return;
    }
    if (weakChecks > 0) {
        std::cout << "note: " << weakChecks << " keys open editors that return at once; "
                  << "they were only checked not to quit or open the prompt\n";
    }
}

INSTANTIATE_TEST_SUITE_P(Terminals, MenuKeys,
                         ::testing::Values(KeyProfile{"xterm256color", "xterm-256color", "xterm-256color"},
                                           KeyProfile{"screen256color", "screen-256color", "screen-256color"},
                                           KeyProfile{"tmux256color", "tmux-256color", "tmux-256color"},
                                           KeyProfile{"linux", "linux", "linux"},
                                           KeyProfile{"ansi", "ansi", "ansi"},
                                           // tmux inside a terminal whose TERM leaked into the pane.
                                           KeyProfile{"tmuxKeysWithXtermTerm", "xterm-256color", "tmux-256color"},
                                           // xterm's modified F-keys reaching a program that was told screen.
                                           KeyProfile{"xtermModifiedFKeysWithScreenTerm", "screen-256color",
                                                      "xterm-256color", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace voska::e2e
