// One run inside a real tmux: keys typed with send-keys arrive as tmux sends
// them, and the pane shows what the program drew.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "e2e/ShellDriver.h"

namespace voska::e2e {
namespace {

std::string run(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return out;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) out += buffer.data();
    ::pclose(pipe);
    return out;
}

bool tmuxInstalled() { return run("command -v tmux").find("tmux") != std::string::npos; }
bool bashInstalled() { return run("command -v bash").find("bash") != std::string::npos; }

std::string quoted(const std::string& text) {
    std::string q = "'";
    for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// A tmux server of this test's own (its socket in the test's folder), with
// one 80 x 25 window running the editor; gone with the object.
class TmuxPane {
public:
    // The editor as the pane's program, or (underShell) typed into an
    // interactive shell with job control, as a user runs it.
    explicit TmuxPane(const Workspace& workspace, bool underShell = false)
        : tmux_("TERM=xterm-256color tmux -S " + quoted(workspace.dir() + "/tmux.sock") + " -f /dev/null") {
        // The shell keeps the exit status, which tmux does not always report.
        const std::string program = "env -u LINES -u COLUMNS TERM=tmux-256color ESCDELAY=25 LC_ALL=C.UTF-8 " +
                                    quoted(VOSKA_EDITOR_PATH) + "; echo $? > exit-status";
        const std::string shell = "env PS1='$ ' bash --norc --noprofile -i";
        started_ = run(tmux_ + " new-session -d -s e2e -x 80 -y 25 -c " + quoted(workspace.dir()) + " " +
                       quoted(underShell ? shell : program) + " \\; set-option -t e2e remain-on-exit on");
        if (underShell) text(program + "\n");
    }
    ~TmuxPane() { run(tmux_ + " kill-server"); }
    TmuxPane(const TmuxPane&) = delete;
    TmuxPane& operator=(const TmuxPane&) = delete;

    const std::string& startOutput() const { return started_; }
    void keys(const std::string& names) { run(tmux_ + " send-keys -t e2e " + names); }
    void text(const std::string& literal) { run(tmux_ + " send-keys -t e2e -l " + quoted(literal)); }

    // The visible rows, or with history the lines scrolled off above them too
    // (tmux scrolls the screen to note a dead pane).
    std::vector<std::string> rows(bool withHistory = false) const {
        std::vector<std::string> rows;
        std::istringstream in(run(tmux_ + " capture-pane -p -t e2e" + (withHistory ? " -S -" : "")));
        for (std::string line; std::getline(in, line);) {
            line.erase(line.find_last_not_of(' ') + 1);
            rows.push_back(line);
        }
        if (!withHistory) rows.resize(25);
        return rows;
    }
    bool dead() const { return run(tmux_ + " display-message -p -t e2e '#{pane_dead}'") == "1\n"; }

    // Polls the pane until the condition holds on its rows.
    bool waitFor(const std::function<bool(const std::vector<std::string>&)>& condition,
                 bool withHistory = false) const {
        const auto deadline = std::chrono::steady_clock::now() + WaitBound;
        while (std::chrono::steady_clock::now() < deadline) {
            if (condition(rows(withHistory))) return true;
            std::this_thread::sleep_for(20ms);
        }
        return condition(rows(withHistory));
    }

    std::string dump() const {
        std::string text;
        for (const auto& r : rows()) text += "|" + r + "\n";
        return text;
    }

private:
    std::string tmux_;
    std::string started_;
};

bool menu(const std::vector<std::string>& r) {
    return r[0] == "VOSKA Editor" && r[2] == "Select Editing Option" && r[3] == "(a)  Aircraft" &&
           r[10] == "(h)  Dates and Weather" && r[19] == "(q)  Quit";
}
bool menuOnly(const std::vector<std::string>& r) { return menu(r) && r[21].empty(); }
bool promptUnderMenu(const std::vector<std::string>& r) { return menu(r) && r[21] == FilePrompt && r[22] == "?"; }

TEST(Tmux, KeysFromSendKeysReachTheProgramAsPcCodes) {
    if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    Workspace workspace;
    EditorCatalog catalog{workspace.options()};
    const bool rebuildEditor = catalog.built('g');
    TmuxPane pane(workspace);
    ASSERT_TRUE(pane.waitFor([](const auto& r) { return r[21] == FilePrompt && r[22] == "?"; }))
        << pane.startOutput() << pane.dump();
    const auto backToMenu = [&] {
        pane.text(ImageName);
        pane.keys("Enter");
        return pane.waitFor(menuOnly);
    };
    ASSERT_TRUE(backToMenu()) << pane.dump();

    // End (79, "O") and Alt+F8 (111, "o") open the prompt.
    for (const std::string key : {"End", "M-F8"}) {
        SCOPED_TRACE(key);
        pane.keys(key);
        ASSERT_TRUE(pane.waitFor(promptUnderMenu)) << pane.dump();
        ASSERT_TRUE(backToMenu()) << pane.dump();
    }
    // Ignored keys, then "o": the prompt opens empty.
    pane.keys("S-F1 Left Down Right IC DC F1 F6 C-F1 M-F4 o");
    ASSERT_TRUE(pane.waitFor(promptUnderMenu)) << pane.dump();
    ASSERT_TRUE(backToMenu()) << pane.dump();

    if (rebuildEditor) {
        // Ctrl+F10 (103, "g") and Home (71, "G") open the rebuild rate editor.
        for (const std::string key : {"C-F10", "Home"}) {
            SCOPED_TRACE(key);
            pane.keys(key);
            ASSERT_TRUE(pane.waitFor([](const auto& r) { return r[2] == "VOSKA Industry Rebuild Rate Editor"; }))
                << pane.dump();
            pane.keys("Escape");
            ASSERT_TRUE(pane.waitFor(menuOnly)) << pane.dump();
        }
    }

    // PgUp (73, "I") quits.
    pane.keys("PageUp");
    ASSERT_TRUE(pane.waitFor([&](const auto&) { return pane.dead(); })) << pane.dump();
    std::ifstream status(workspace.dir() + "/exit-status");
    std::string code;
    std::getline(status, code);
    EXPECT_EQ(code, "0");
    EXPECT_TRUE(pane.waitFor(
        [](const auto& lines) { return std::find(lines.begin(), lines.end(), ClosingLine) != lines.end(); }, true))
        << pane.dump();
}

TEST(Tmux, CtrlZSuspendsAndFgResumesTheSameScreen) {
    if (!tmuxInstalled() || !bashInstalled()) {
        GTEST_SKIP() << "tmux or bash is not installed";
    }
    Workspace workspace;
    TmuxPane pane(workspace, true);
    ASSERT_TRUE(pane.waitFor([](const auto& r) { return r[21] == FilePrompt && r[22] == "?"; }))
        << pane.startOutput() << pane.dump();
    pane.text(ImageName);
    pane.keys("Enter");
    ASSERT_TRUE(pane.waitFor(menuOnly)) << pane.dump();
    // In the middle of a line: the aircraft editor's number prompt, "1" typed.
    pane.text("a");
    ASSERT_TRUE(pane.waitFor([](const auto& r) { return r[0] == "VOSKA Aircraft Editor"; })) << pane.dump();
    pane.text("s");
    ASSERT_TRUE(pane.waitFor([](const auto& r) { return r[24] == "?"; })) << pane.dump();
    pane.text("1");
    ASSERT_TRUE(pane.waitFor([](const auto& r) { return r[24] == "?1"; })) << pane.dump();
    const std::vector<std::string> before = pane.rows();

    pane.keys("C-z");
    // The shell is back, on the normal screen.
    ASSERT_TRUE(pane.waitFor([](const auto& r) {
        return std::any_of(r.begin(), r.end(),
                           [](const std::string& line) { return line.find("Stopped") != std::string::npos; });
    })) << pane.dump();
    pane.text("fg\n");
    ASSERT_TRUE(pane.waitFor([&](const auto& r) { return r == before; })) << pane.dump();

    // The line input goes on where it was: "12" selects aircraft 12.
    pane.text("2");
    pane.keys("Enter");
    ASSERT_TRUE(pane.waitFor([](const auto& r) {
        return r[0] == "VOSKA Aircraft Editor" && r[2].find("12") != std::string::npos;
    })) << pane.dump();
    pane.keys("Escape");
    ASSERT_TRUE(pane.waitFor(menuOnly)) << pane.dump();
    pane.text("q");
    // (The shell went on to its next command when the job stopped, so the
    // exit status file holds the stop's status; the closing line tells.)
    EXPECT_TRUE(pane.waitFor(
        [](const auto& lines) { return std::find(lines.begin(), lines.end(), ClosingLine) != lines.end(); }))
        << pane.dump();
}

// Killed while stopped in the background (Ctrl+Z, then kill %1), the editor
// ends at once: the terminal is the shell's then, and touching it would stop
// the editor again ("Stopped (tty output)") instead of ending it.
TEST(Tmux, KillEndsTheEditorStoppedByCtrlZ) {
    if (!tmuxInstalled() || !bashInstalled()) {
        GTEST_SKIP() << "tmux or bash is not installed";
    }
    Workspace workspace;
    TmuxPane pane(workspace, true);
    ASSERT_TRUE(pane.waitFor([](const auto& r) { return r[21] == FilePrompt && r[22] == "?"; }))
        << pane.startOutput() << pane.dump();
    const auto anyLine = [](const std::string& text) {
        return [text](const std::vector<std::string>& rows) {
            return std::any_of(rows.begin(), rows.end(),
                               [&](const std::string& line) { return line.find(text) != std::string::npos; });
        };
    };
    pane.keys("C-z");
    ASSERT_TRUE(pane.waitFor(anyLine("Stopped"))) << pane.dump();
    // bash tells how the job ended once it has seen it end; a second is
    // far more than dying takes.
    pane.text("kill %1; sleep 1; jobs; echo listed-$((1 + 1))\n");
    ASSERT_TRUE(pane.waitFor(anyLine("listed-2"))) << pane.dump();
    EXPECT_TRUE(anyLine("Terminated")(pane.rows())) << pane.dump();
    EXPECT_FALSE(anyLine("tty output")(pane.rows())) << pane.dump();
}

}  // namespace
}  // namespace voska::e2e
