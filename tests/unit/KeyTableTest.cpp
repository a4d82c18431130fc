#include <gtest/gtest.h>

#include <map>
#include <string>

#include "console/EscapeDecoder.h"
#include "console/KeyTable.h"

using namespace voska;

namespace {

constexpr PcKey scan(std::uint8_t code) { return PcKey{code, true}; }

}  // namespace

TEST(KeyTable, CursesNamesGiveTheirPcKeys) {
    const std::pair<const char*, PcKey> cases[] = {
        {"KEY_UP", scan(72)},      {"KEY_DOWN", scan(80)},      {"KEY_LEFT", scan(75)},
        {"KEY_RIGHT", scan(77)},   {"KEY_HOME", scan(71)},      {"KEY_END", scan(79)},
        {"KEY_PPAGE", scan(73)},   {"KEY_NPAGE", scan(81)},     {"KEY_IC", scan(82)},
        {"KEY_DC", scan(83)},      {"KEY_A1", scan(71)},        {"KEY_C3", scan(81)},
        {"KEY_F(1)", scan(59)},    {"KEY_F(10)", scan(68)},     {"KEY_F(11)", scan(133)},
        {"KEY_F(12)", scan(134)},  {"KEY_F(13)", scan(84)},     {"KEY_F(22)", scan(93)},
        {"KEY_F(25)", scan(94)},   {"KEY_F(34)", scan(103)},    {"KEY_F(49)", scan(104)},
        {"KEY_F(58)", scan(113)},  {"KEY_F(24)", scan(136)},    {"KEY_F(60)", scan(140)},
        {"KEY_ENTER", PcKey{13, false}}, {"KEY_BACKSPACE", PcKey{8, false}},
    };
    for (const auto& [name, key] : cases) EXPECT_EQ(keyForCursesName(name), key) << name;
}

TEST(KeyTable, KeysWithoutPcCodesAreNotMapped) {
    // F37-F48 are Ctrl+Shift, F61 on Shift+Alt; kHOM5 is Ctrl+Home.
    for (const char* name : {"KEY_F(0)", "KEY_F(37)", "KEY_F(48)", "KEY_F(61)", "KEY_F(", "KEY_F(1x)",
                             "KEY_F(123)", "KEY_BTAB", "KEY_MOUSE", "kHOM5", ""}) {
        EXPECT_EQ(keyForCursesName(name), std::nullopt) << name;
    }
}

TEST(KeyTable, EverySequenceHasOneMeaningAndDecodesWhole) {
    std::map<std::string, PcKey> seen;
    for (const KeySequence& sequence : knownKeySequences()) {
        const std::string bytes(sequence.bytes);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(bytes[0], '\x1b') << bytes;
        const auto [at, fresh] = seen.emplace(bytes, sequence.key);
        EXPECT_TRUE(fresh) << "listed twice: " << bytes.substr(1);

        // The decoder must reach the same key at the sequence's last byte,
        // so that a sequence that arrives too slowly for curses still counts.
        EscapeDecoder decoder;
        std::optional<EscapeOutcome> outcome;
        for (std::size_t i = 1; i < bytes.size() && !outcome; ++i) {
            outcome = decoder.feed(static_cast<unsigned char>(bytes[i]));
            if (outcome) {
                EXPECT_EQ(i, bytes.size() - 1) << "ends early: " << bytes.substr(1);
            }
        }
        ASSERT_TRUE(outcome.has_value()) << "incomplete: " << bytes.substr(1);
        EXPECT_EQ(outcome->key, sequence.key) << bytes.substr(1);
        EXPECT_FALSE(outcome->reuseLast) << bytes.substr(1);
    }
}
