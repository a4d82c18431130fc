#include <gtest/gtest.h>

#include <map>
#include <string>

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

// Each sequence is decoded whole by the input decoder (InputDecoderTest).
TEST(KeyTable, EverySequenceIsEscLedAndHasOneMeaning) {
    std::map<std::string, PcKey> seen;
    for (const KeySequence& sequence : knownKeySequences()) {
        const std::string bytes(sequence.bytes);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(bytes[0], '\x1b') << bytes;
        const auto [at, fresh] = seen.emplace(bytes, sequence.key);
        EXPECT_TRUE(fresh) << "listed twice: " << bytes.substr(1);
    }
}

TEST(KeyTable, TerminfoKeyNamesGiveTheirPcKeys) {
    std::map<std::string, PcKey> byName;
    for (const TerminfoKey& key : terminfoKeys()) {
        EXPECT_TRUE(byName.emplace(key.name, key.key).second) << "listed twice: " << key.name;
    }
    const std::pair<const char*, PcKey> cases[] = {
        {"kcuu1", scan(72)}, {"kcud1", scan(80)}, {"kcub1", scan(75)},  {"kcuf1", scan(77)},
        {"khome", scan(71)}, {"kend", scan(79)},  {"kpp", scan(73)},    {"knp", scan(81)},
        {"kich1", scan(82)}, {"kdch1", scan(83)}, {"ka1", scan(71)},    {"kc3", scan(81)},
        {"kf1", scan(59)},   {"kf10", scan(68)},  {"kf11", scan(133)},  {"kf12", scan(134)},
        {"kf13", scan(84)},  {"kf22", scan(93)},  {"kf24", scan(136)},  {"kf25", scan(94)},
        {"kf34", scan(103)}, {"kf49", scan(104)}, {"kf58", scan(113)},  {"kf60", scan(140)},
        {"kent", PcKey{13, false}}, {"kbs", PcKey{8, false}},
    };
    for (const auto& [name, key] : cases) {
        const auto found = byName.find(name);
        ASSERT_NE(found, byName.end()) << name;
        EXPECT_EQ(found->second, key) << name;
    }
    // kf37-kf48 are Ctrl+Shift, kf61-kf63 Shift+Alt: no PC codes.
    for (const char* name : {"kf0", "kf37", "kf48", "kf61", "kf63", "kcbt", "kmous"}) {
        EXPECT_EQ(byName.count(name), 0u) << name;
    }
}
