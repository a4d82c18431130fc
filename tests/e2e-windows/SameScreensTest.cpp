// One key script through the Linux build and the Windows build (under
// wine), each in a pseudo-terminal: at every step the user sees the same
// screen (text, colours with the terminal's default counted as grey on
// black, and the cursor), and the images end byte for byte the same.
#include <gtest/gtest.h>

#include <termios.h>

#include <functional>
#include <sstream>

#include "e2e-windows/WineDriver.h"
#include "pty/PtyProcess.h"
#include "pty/VirtualScreen.h"

namespace voska::e2e {
namespace {

// One program in a pseudo-terminal and what its terminal shows.
class ScriptRun {
public:
    ScriptRun(std::vector<std::string> command, const SessionOptions& options)
        : screen_(Screen::Rows, Screen::Columns), process_(processOptions(std::move(command), options)) {}

    void send(const std::string& keys) {
        process_.send(keys, [this] { pump(5); });
    }

    // Starts waiting for the screen to be ready after the keys just sent.
    void expect(std::function<bool(const pty::Picture&)> ready) {
        ready_ = std::move(ready);
        quietSince_ = std::chrono::steady_clock::now();
    }

    // Reads for a moment; true once ready holds for the screen, with the
    // terminal in raw mode, and the output has then stayed quiet a while.
    bool settled() {
        const auto now = std::chrono::steady_clock::now();
        if (pump(20)) quietSince_ = now;
        if (!process_.running()) {
            if (!drained_) screen_.feed(process_.readAfterExit(WaitBound));
            drained_ = true;
            return ready_(screen_.picture());
        }
        const bool raw = (process_.currentSettings().c_lflag & ICANON) == 0;
        return raw && now - quietSince_ > 300ms && ready_(screen_.picture());
    }

    std::optional<pty::ExitStatus> waitExit() {
        const auto deadline = std::chrono::steady_clock::now() + WaitBound;
        while (process_.running() && std::chrono::steady_clock::now() < deadline) pump(10);
        if (process_.running()) return std::nullopt;
        if (!drained_) screen_.feed(process_.readAfterExit(WaitBound));
        drained_ = true;
        return process_.exitStatus();
    }

    pty::Picture picture() const { return screen_.picture(); }

private:
    static pty::ProcessOptions processOptions(std::vector<std::string> command, const SessionOptions& options) {
        pty::ProcessOptions process;
        process.command = std::move(command);
        process.term = options.term;
        process.workingDirectory = options.workingDirectory;
        process.environment = {{"TERMCAP", std::nullopt}, {"TERMINFO", std::nullopt}};
        for (const auto& [name, value] : options.environment) process.environment[name] = value;
        return process;
    }

    // True when output came.
    bool pump(int timeoutMs) {
        bool got = false;
        process_.read(timeoutMs, [&](std::string_view bytes) {
            got = true;
            screen_.feed(bytes);
            process_.reply(screen_.takeReplies());
        });
        return got;
    }

    pty::VirtualScreen screen_;
    pty::PtyProcess process_;
    std::function<bool(const pty::Picture&)> ready_;
    std::chrono::steady_clock::time_point quietSince_;
    bool drained_ = false;
};

// Waits for both at once, so that each step costs one wait.
bool settleBoth(ScriptRun& a, ScriptRun& b) {
    const auto deadline = std::chrono::steady_clock::now() + WaitBound;
    bool aDone = false;
    bool bDone = false;
    while (!(aDone && bDone)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        aDone = aDone || a.settled();
        bDone = bDone || b.settled();
    }
    return true;
}

// A cell as the user sees it: the terminal's own colours are grey on black,
// and a blank shows only its background (the Linux writer leaves a blank
// whose foreground alone changed as it was).
struct SeenCell {
    std::u32string text;
    int fg;
    int bg;
    bool blank() const { return text.empty() || text == U" " || text == U"\u00a0"; }
    bool operator==(const SeenCell& other) const {
        if (blank() && other.blank()) return bg == other.bg;
        return text == other.text && fg == other.fg && bg == other.bg;
    }
};

int seenColour(int colour, int byDefault) { return colour == pty::DefaultColour ? byDefault : colour; }

std::vector<SeenCell> seen(const pty::Picture& picture) {
    std::vector<SeenCell> cells;
    for (const pty::Cell& cell : picture.cells) {
        int fg = seenColour(cell.pen.fg, 7);
        // Bright by bold, as on 8-colour terminals, is the bright colour.
        if (cell.pen.bold && fg >= 0 && fg < 8) fg += 8;
        cells.push_back({cell.text, fg, seenColour(cell.pen.bg, 0)});
    }
    return cells;
}

std::string screenText(const pty::Picture& picture) {
    std::string text;
    for (int r = 0; r < picture.rows; ++r) {
        text += (r < 10 ? " " : "") + std::to_string(r) + "|" + picture.rowText(r) + "\n";
    }
    return text;
}

// The first cell where the two differ, described; empty when none does.
std::string difference(const pty::Picture& linux, const pty::Picture& windows) {
    const std::vector<SeenCell> a = seen(linux);
    const std::vector<SeenCell> b = seen(windows);
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        std::ostringstream out;
        out << "cell (" << i / Screen::Columns << "," << i % Screen::Columns << "): Linux '" << pty::toUtf8(a[i].text)
            << "' fg " << a[i].fg << " bg " << a[i].bg << ", Windows '" << pty::toUtf8(b[i].text) << "' fg " << b[i].fg
            << " bg " << b[i].bg;
        return out.str();
    }
    if (linux.cursorRow != windows.cursorRow || linux.cursorColumn != windows.cursorColumn) {
        return "cursor: Linux (" + std::to_string(linux.cursorRow) + "," + std::to_string(linux.cursorColumn) +
               "), Windows (" + std::to_string(windows.cursorRow) + "," + std::to_string(windows.cursorColumn) + ")";
    }
    return "";
}

bool rowIs(const pty::Picture& p, int row, const std::string& text) { return p.rowText(row) == text; }
bool rowHas(const pty::Picture& p, int row, const std::string& text) {
    return p.rowText(row).find(text) != std::string::npos;
}
bool atInput(const pty::Picture& p) {
    return p.cursorColumn == 1 && p.rowText(p.cursorRow).rfind('?', 0) == 0;
}
// An entry is over once the screen has been drawn again: no field's prompt
// ("Enter ...") shows any more.
bool entryDone(const pty::Picture& p) {
    if (atInput(p)) return false;
    for (int r = 0; r < p.rows; ++r) {
        if (p.rowText(r).rfind("Enter", 0) == 0) return false;
    }
    return true;
}

struct Step {
    std::string keys;
    std::function<bool(const pty::Picture&)> ready;
};

const std::string Pause = "Press (s) to select a Plane, (q) to Quit or any other key to continue";

const std::vector<Step> Script = {
    {"", [](const auto& p) { return rowIs(p, 21, FilePrompt) && atInput(p); }},
    {"VOSKA.IMG\r", [](const auto& p) { return rowIs(p, 0, "VOSKA Editor"); }},
    {"a", [](const auto& p) { return rowIs(p, 0, "VOSKA Aircraft Editor"); }},
    {"b", atInput},
    {"123\r", [](const auto& p) { return entryDone(p) && rowHas(p, 4, "   123"); }},
    {"\x1b[C", [](const auto& p) { return rowHas(p, 2, "     2"); }},
    {"a", atInput},
    {"ME-262\r", [](const auto& p) { return entryDone(p) && rowHas(p, 3, "ME-262"); }},
    {"v", [](const auto& p) { return rowIs(p, 21, Pause); }},
    {" ", [](const auto& p) { return rowIs(p, 5, Pause); }},
    {" ", [](const auto& p) { return rowHas(p, 2, "     1") && !atInput(p); }},
    {"\x1b", [](const auto& p) { return rowIs(p, 0, "VOSKA Editor"); }},
    {"b", [](const auto& p) { return rowIs(p, 0, "VOSKA Luftwaffe Unit Editor"); }},
    {"\x1b[D\x1b[A\x1b[A", [](const auto& p) { return rowHas(p, 2, "     3"); }},
    {"\x1b", [](const auto& p) { return rowIs(p, 0, "VOSKA Editor"); }},
    {"d", [](const auto& p) { return rowIs(p, 0, "VOSKA Target Editor"); }},
    {"q", atInput},
    {"7\r", [](const auto& p) { return entryDone(p) && rowHas(p, 19, "     7"); }},
    {"\x1b", [](const auto& p) { return rowIs(p, 0, "VOSKA Editor"); }},
    {"e", [](const auto& p) { return rowIs(p, 2, "VOSKA Industry Defense Rating Editor"); }},
    {"a", atInput},
    {"44\r", [](const auto& p) { return entryDone(p) && rowHas(p, 4, "    44"); }},
    {"\x1b", [](const auto& p) { return rowIs(p, 0, "VOSKA Editor"); }},
    {"h", [](const auto& p) { return rowIs(p, 2, "VOSKA Date and Weather Editor"); }},
    {"\x1b", [](const auto& p) { return rowIs(p, 0, "VOSKA Editor"); }},
    {"o", atInput},
    {"missing.img\r", [](const auto& p) { return rowIs(p, 0, "VOSKA Editor") && rowHas(p, 23, "Cannot open"); }},
    {"o", atInput},
    {"VOSKA.IMG\r", [](const auto& p) { return rowIs(p, 0, "VOSKA Editor") && rowIs(p, 23, ""); }},
};

// A step's screen on both sides; the missing file's line gives each
// system's own reason, so row 23 there is compared up to the reason.
void cutSystemReason(pty::Picture& picture) {
    const std::string line = picture.rowText(23);
    const std::size_t colon = line.find("\": ");
    if (line.rfind("Cannot open", 0) != 0 || colon == std::string::npos) return;
    for (int c = static_cast<int>(colon) + 3; c < picture.columns; ++c) {
        picture.cells[static_cast<std::size_t>(23 * picture.columns + c)] = pty::Cell{U" ", {}};
    }
}

TEST(SameScreens, OneScriptGivesTheSameScreensAndImageOnLinuxAndWindows) {
    Workspace linuxSide;
    Workspace windowsSide;
    SessionOptions linuxOptions = linuxSide.options("xterm-256color");
    ScriptRun linux({VOSKA_LINUX_EDITOR_PATH}, linuxOptions);
    ScriptRun windows({"wine", VOSKA_EDITOR_PATH}, wineOptions(windowsSide));

    for (std::size_t i = 0; i < Script.size(); ++i) {
        const Step& step = Script[i];
        SCOPED_TRACE("step " + std::to_string(i) + " after keys \"" + step.keys + "\"");
        linux.send(step.keys);
        windows.send(step.keys);
        linux.expect(step.ready);
        windows.expect(step.ready);
        ASSERT_TRUE(settleBoth(linux, windows))
            << "Linux:\n" << screenText(linux.picture()) << "Windows:\n" << screenText(windows.picture());
        pty::Picture a = linux.picture();
        pty::Picture b = windows.picture();
        cutSystemReason(a);
        cutSystemReason(b);
        const std::string diff = difference(a, b);
        ASSERT_EQ(diff, "") << "Linux:\n" << screenText(a) << "Windows:\n" << screenText(b);
    }
    linux.send("q");
    windows.send("q");
    const auto linuxEnd = linux.waitExit();
    const auto windowsEnd = windows.waitExit();
    ASSERT_TRUE(linuxEnd && windowsEnd);
    EXPECT_EQ(linuxEnd->code, 0);
    EXPECT_EQ(windowsEnd->code, 0);
    // The closing line, in the user's screen: Linux leaves it in the
    // terminal's own colour, Windows writes it in white (attribute 15).
    EXPECT_EQ(screenText(linux.picture()), screenText(windows.picture()));
    EXPECT_EQ(windows.picture().at(0, 0).pen.fg, 15);

    const test::Bytes after = linuxSide.imageBytes();
    EXPECT_NE(after, linuxSide.originalBytes());
    EXPECT_TRUE(windowsSide.imageBytes() == after) << "the images differ at "
                                                   << test::changedOffsets(after, windowsSide.imageBytes()).size()
                                                   << " offsets";
}

}  // namespace
}  // namespace voska::e2e
