/*
 * Checks the two key tables as plain data. Both tests pour a table into a map, where emplace
 * reports a repeated entry by refusing it. The terminfo test then looks names up in that map: some
 * must give a certain key, others must be absent.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "console/KeyTable.h"

using namespace voska;

namespace {

constexpr PcKey scan(std::uint8_t code) { return PcKey{code, true}; }

}  // namespace

// Each sequence is decoded whole by the input decoder (InputDecoderTest).
TEST(KeyTable, EverySequenceIsEscLedAndHasOneMeaning) {
    std::map<std::string, PcKey> seen;
    for (const KeySequence& sequence : knownKeySequences()) {
        const std::string bytes(sequence.bytes);
        // Ends the test on an empty sequence, because substr(1) in the message below would throw
        // on one.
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
    // Runs of function keys are sampled at their ends: kf13 gives 84 and kf22, nine names on,
    // gives 93.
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
        // Fatal, unlike the check after it, which dereferences found and must not do so at end().
        ASSERT_NE(found, byName.end()) << name;
        EXPECT_EQ(found->second, key) << name;
    }
    // kf37-kf48 are Ctrl+Shift, kf61-kf63 Shift+Alt: no PC codes.
    for (const char* name : {"kf0", "kf37", "kf48", "kf61", "kf63", "kcbt", "kmous"}) {
        EXPECT_EQ(byName.count(name), 0u) << name;
    }
}
