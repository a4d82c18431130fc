/*
 * Feeds EscapeDecoder the characters that follow an Esc and checks which PC key comes out. feed()
 * returns nothing while a sequence may still go on and an outcome once it is settled; end()
 * settles one that was cut short. An outcome without a key means the input was consumed and
 * ignored. Its reuseLast flag says that the last character was not part of the sequence and has to
 * be read again by itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/EscapeDecoder.h"

using namespace voska;

namespace {

// The true flag marks the number as a scan code: Up is scan(72), while Esc and Enter are the
// character codes 27 and 13 with false.
constexpr PcKey scan(std::uint8_t code) { return PcKey{code, true}; }
constexpr PcKey EscKey{27, false};

// The terminal's name only labels a failure. The decoder is never told it, so a sequence must mean
// the same key wherever it comes from.
struct Case {
    const char* terminal;
    std::u32string afterEsc;
    std::optional<PcKey> key;  // nothing: consumed and ignored
};

// Feeds every character; the outcome must come exactly with the last one
// (or at the end, for a sequence cut short), so nothing is left over to be
// read as typed keys.
EscapeOutcome decodeWhole(const std::u32string& afterEsc) {
    EscapeDecoder decoder;
    for (std::size_t i = 0; i < afterEsc.size(); ++i) {
        if (auto outcome = decoder.feed(afterEsc[i])) {
            EXPECT_EQ(i + 1, afterEsc.size()) << "stopped early";
            return *outcome;
        }
    }
    // Reached when no character settled the matter: an empty text becomes the lone Esc, "O"
    // becomes Alt+O, and "[1;" yields no key.
    return decoder.end();
}

}  // namespace

TEST(EscapeDecoder, SequencesOfEachTerminal) {
    // A modifier moves a function key to another run of scan codes. F1 is 59 plain, 84 with Shift
    // (;2), 94 with Ctrl (;5) and 104 with Alt (;3); F10 lies nine further in each run, at 68, 93,
    // 103 and 113. F11 and F12 stand apart at 133 and 134.
    const Case cases[] = {
        {"xterm", U"OA", scan(72)},        {"xterm", U"OB", scan(80)},       {"xterm", U"OD", scan(75)},
        {"xterm", U"OC", scan(77)},        {"xterm", U"[A", scan(72)},       {"xterm", U"OH", scan(71)},
        {"xterm", U"OF", scan(79)},        {"xterm", U"[H", scan(71)},       {"xterm", U"[F", scan(79)},
        {"xterm", U"[2~", scan(82)},       {"xterm", U"[3~", scan(83)},      {"xterm", U"[5~", scan(73)},
        {"xterm", U"[6~", scan(81)},       {"xterm", U"OP", scan(59)},       {"xterm", U"OS", scan(62)},
        {"xterm", U"[15~", scan(63)},      {"xterm", U"[21~", scan(68)},     {"xterm", U"[23~", scan(133)},
        {"xterm", U"[24~", scan(134)},     {"xterm", U"[1;2P", scan(84)},    {"xterm", U"[1;2S", scan(87)},
        {"xterm", U"[15;2~", scan(88)},    {"xterm", U"[21;2~", scan(93)},   {"xterm", U"[1;5P", scan(94)},
        {"xterm", U"[15;5~", scan(98)},    {"xterm", U"[21;5~", scan(103)},  {"xterm", U"[1;3P", scan(104)},
        {"xterm", U"[21;3~", scan(113)},   {"xterm", U"OM", PcKey{13, false}},
        {"tmux", U"[1~", scan(71)},        {"tmux", U"[4~", scan(79)},       {"tmux", U"OP", scan(59)},
        {"tmux", U"[1;2Q", scan(85)},      {"tmux", U"[18;5~", scan(100)},   {"tmux", U"[20;3~", scan(112)},
        {"screen", U"[1~", scan(71)},      {"screen", U"[4~", scan(79)},     {"screen", U"[17~", scan(64)},
        {"screen", U"[25~", scan(86)},     {"screen", U"[34~", scan(93)},
        {"linux", U"[A", scan(72)},        {"linux", U"[D", scan(75)},       {"linux", U"[[A", scan(59)},
        {"linux", U"[[E", scan(63)},       {"linux", U"[1~", scan(71)},      {"linux", U"[4~", scan(79)},
        {"linux", U"[28~", scan(88)},      {"linux", U"[31~", scan(90)},
        {"rxvt", U"[7~", scan(71)},        {"rxvt", U"[8~", scan(79)},       {"rxvt", U"[11~", scan(59)},
        {"rxvt", U"[14~", scan(62)},       {"rxvt", U"[26~", scan(87)},
        {"VTE", U"O2P", scan(84)},         {"VTE", U"O5R", scan(96)},        {"VTE", U"O3S", scan(107)},
    };
    for (const Case& c : cases) {
        const EscapeOutcome outcome = decodeWhole(c.afterEsc);
        EXPECT_EQ(outcome.key, c.key) << c.terminal << " ESC " << std::string(c.afterEsc.begin(), c.afterEsc.end());
        EXPECT_FALSE(outcome.reuseLast);
    }
}

TEST(EscapeDecoder, LoneEscAltKeysAndSequencesThatMeanNothing) {
    // Longer than any real sequence. It must still be swallowed up to its final letter, or the
    // digits would arrive as typed keys, and a final A must not turn the remains into Up.
    const std::u32string longCsi = U"[" + std::u32string(5000, U'1');
    // Alt with a letter gives the scan code of the key, so x and X are both 45. A character
    // without such a code is consumed with no key.
    const Case cases[] = {
        {"lone Esc", U"", EscKey},
        {"Alt+x", U"x", scan(45)},
        {"Alt+Shift+X", U"X", scan(45)},
        {"Alt+1", U"1", scan(120)},
        {"Alt+O, not SS3", U"O", scan(24)},
        {"Alt+[ has no PC code", U"[", std::nullopt},
        {"Alt+comma has no PC code", U",", std::nullopt},
        {"Alt+e acute", U"\u00e9", std::nullopt},
        {"unknown CSI", U"[99z", std::nullopt},
        {"unknown SS3", U"Oz", std::nullopt},
        {"CSI with intermediate", U"[2 q", std::nullopt},
        {"private CSI", U"[?1;2c", std::nullopt},
        {"Ctrl+Home", U"[1;5H", std::nullopt},
        {"Shift+Tab", U"[Z", std::nullopt},
        {"CSI cut short", U"[1;", std::nullopt},
        {"Linux F-key cut short", U"[[", std::nullopt},
        {"overlong CSI", longCsi + U"z", std::nullopt},
        {"overlong CSI ending like Up", longCsi + U"A", std::nullopt},
        {"overlong CSI cut short", longCsi, std::nullopt},
    };
    for (const Case& c : cases) {
        const EscapeOutcome outcome = decodeWhole(c.afterEsc);
        EXPECT_EQ(outcome.key, c.key) << c.terminal;
        EXPECT_FALSE(outcome.reuseLast) << c.terminal;
    }
}

TEST(EscapeDecoder, ACharacterThatEndsNoSequenceCountsOnItsOwn) {
    // Esc Esc: the first is a lone Esc, the second starts again.
    EscapeDecoder twice;
    // The second Esc settles the first at once, and true hands it back to begin a sequence of its
    // own.
    EXPECT_EQ(twice.feed(0x1B), (EscapeOutcome{EscKey, true}));

    // A control character inside a sequence drops the sequence, not the key.
    EscapeDecoder broken;
    EXPECT_EQ(broken.feed('['), std::nullopt);
    EXPECT_EQ(broken.feed('1'), std::nullopt);
    EXPECT_EQ(broken.feed('\r'), (EscapeOutcome{std::nullopt, true}));

    // The same holds after Esc O: the pending sequence is dropped without a key, and the Esc that
    // broke it is handed back.
    EscapeDecoder ss3;
    EXPECT_EQ(ss3.feed('O'), std::nullopt);
    EXPECT_EQ(ss3.feed(0x1B), (EscapeOutcome{std::nullopt, true}));
}
