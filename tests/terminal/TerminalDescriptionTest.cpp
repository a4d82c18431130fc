// The terminal's description as the POSIX backend reads it: terminfo
// through libtinfo, the size from a real pseudo-terminal.
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "console/posix/TerminalDescription.h"

using namespace voska;

namespace {

// A pseudo-terminal of a chosen size; the backend reads its slave side.
class Pty {
public:
    // The null arguments leave the slave's name unreported and its modes at the system's defaults.
    // When openpty fails the constructor throws, so the destructor does not run and closes no
    // descriptor.
    Pty(int rows, int columns) {
        winsize size{};
        size.ws_row = static_cast<unsigned short>(rows);
        size.ws_col = static_cast<unsigned short>(columns);
        if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty");
    }
    ~Pty() {
        close(slave_);
        close(master_);
    }
    // The object owns both descriptors. A copy would close them a second time, perhaps after the
    // numbers had been reused.
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;
    int slave() const { return slave_; }
    termios mode() const {
        termios mode{};
        tcgetattr(slave_, &mode);
        return mode;
    }

private:
    int master_ = -1;
    int slave_ = -1;
};

constexpr PcKey scan(std::uint8_t code) { return PcKey{code, true}; }

// Matches bytes and key as a pair, so a sequence bound to a different key does not count as found.
bool hasKey(const TerminalDescription& d, const std::string& bytes, PcKey key) {
    return std::find(d.keySequences.begin(), d.keySequences.end(), std::make_pair(bytes, key)) != d.keySequences.end();
}

}  // namespace

TEST(TerminalDescription, CapabilitiesColoursAndKeysComeFromTheEntry) {
    const Pty pty(25, 80);
    {
        SCOPED_TRACE("xterm-256color");
        const TerminalDescription d = describeTerminal("xterm-256color", pty.slave(), pty.mode(), true);
        EXPECT_EQ(d.caps[Cap("cup")], "\x1b[%i%p1%d;%p2%dH");
        EXPECT_EQ(d.caps[Cap("el")], "\x1b[K");
        EXPECT_EQ(d.caps[Cap("smcup")], "\x1b[?1049h\x1b[22;0;0t");
        EXPECT_EQ(d.caps[Cap("smkx")], "\x1b[?1h\x1b=");
        // The entry offers 256 colours, yet the depth expected is sixteen.
        EXPECT_EQ(d.caps.depth, ColorDepth::Sixteen);
        EXPECT_TRUE(d.caps.backColorErase);
        EXPECT_TRUE(d.caps.autoMargins && d.caps.eatNewlineGlitch);
        // The up key is looked for as ESC O A, not ESC [ A, because smkx above puts the cursor
        // keys into application mode.
        EXPECT_TRUE(hasKey(d, "\x1bOA", scan(72)));
        EXPECT_TRUE(hasKey(d, "\x1b[6~", scan(81)));
        EXPECT_TRUE(hasKey(d, "\x1b[1;2P", scan(84)));  // kf13, Shift+F1
        EXPECT_TRUE(hasKey(d, "\x7f", PcKey{8, false}));
    }
    {
        SCOPED_TRACE("linux: 8 colours, no alternate screen, its own F1");
        const TerminalDescription d = describeTerminal("linux", pty.slave(), pty.mode(), true);
        EXPECT_EQ(d.caps.depth, ColorDepth::Eight);
        // A capability that the entry lacks reads as an empty string.
        EXPECT_EQ(d.caps[Cap("smcup")], "");
        EXPECT_TRUE(hasKey(d, "\x1b[[A", scan(59)));
    }
    {
        SCOPED_TRACE("vt100: no colours, padding dropped");
        const TerminalDescription d = describeTerminal("vt100", pty.slave(), pty.mode(), true);
        EXPECT_EQ(d.caps.depth, ColorDepth::None);
        // The vt100 entry carries delays such as $<5> after these strings; the description must
        // hold them without that suffix.
        EXPECT_EQ(d.caps[Cap("cup")], "\x1b[%i%p1%d;%p2%dH");
        EXPECT_EQ(d.caps[Cap("el")], "\x1b[K");
    }
}

TEST(TerminalDescription, SizeComesFromTheTerminalNotFromLinesAndColumns) {
    const Pty pty(40, 100);
    // These values contradict the 40 by 100 pseudo-terminal on purpose, so a size taken from the
    // environment would show. They are unset before the first check, so that a failed assertion
    // cannot leave them to later tests.
    setenv("LINES", "24", 1);
    setenv("COLUMNS", "80", 1);
    const TerminalDescription d = describeTerminal("xterm-256color", pty.slave(), pty.mode(), true);
    unsetenv("LINES");
    unsetenv("COLUMNS");
    EXPECT_EQ(d.caps.width, 100);
    EXPECT_EQ(d.caps.height, 40);
    const auto size = terminalSize(pty.slave());
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 100);
    EXPECT_EQ(size->height, 40);
}

// A line feed can stand for "down one row" only where the tty does not add
// a carriage return to it.
TEST(TerminalDescription, LineFeedReturnsFollowsTheModeItWillRunIn) {
    const Pty pty(25, 80);
    termios mode = pty.mode();
    // ONLCR acts only while OPOST is on, so both are set. The change is made to a copy and not
    // applied to the terminal, so the answer has to come from the mode passed in.
    mode.c_oflag |= OPOST | ONLCR;
    EXPECT_TRUE(describeTerminal("xterm-256color", pty.slave(), mode, true).caps.lineFeedReturns);
    // OPOST stays on, which leaves ONLCR as the only difference between the two calls.
    mode.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
    EXPECT_FALSE(describeTerminal("xterm-256color", pty.slave(), mode, true).caps.lineFeedReturns);
}
