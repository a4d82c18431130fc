// Random key streams through the whole program, over random, short, missing
// and unwritable images: nothing crashes, and no byte outside the fields the
// editors write ever changes. A failure names its seed; VOSKA_SEED=N replays
// that one session.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <random>

#include "console/ScriptedTerminal.h"
#include "shell/Shell.h"
#include "support/TempImage.h"
#include "support/WritableBytes.h"

using namespace voska;
using voska::test::Bytes;
using voska::test::ImageLength;
using voska::test::TempImage;

namespace {

class KeyStream {
public:
    explicit KeyStream(std::uint32_t seed) : random_(seed) {}

    void fill(ScriptedTerminal& terminal, const std::string& fileName, int count) {
        terminal.type(fileName + "\r");
        for (int i = 0; i < count; ++i) {
            // Now and then the file's name again, for a session that has
            // gone back to the file prompt or started over after quitting.
            if (pick(0, 60) == 0) terminal.type(fileName + "\r");
            add(terminal);
        }
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    void add(ScriptedTerminal& terminal) {
        static constexpr std::uint8_t Extended[] = {
            keys::Up, keys::Down, keys::Left, keys::Right, keys::Home, keys::End, keys::PgUp, keys::PgDn,
            keys::Ins, keys::Del, keys::f(1), keys::f(7), keys::f(10), keys::shiftF(3), keys::ctrlF(5),
            keys::altF(9), keys::F11, 45 /* Alt+X */};
        switch (pick(0, 11)) {
        case 0: case 1: case 2:
            terminal.type(std::string(1, static_cast<char>(pick('a', 'z'))));
            break;
        case 3:
            terminal.type(std::string(1, static_cast<char>(pick('A', 'Z'))));
            break;
        case 4:
            terminal.pressExtended(Extended[pick(0, sizeof Extended - 1)]);
            break;
        case 5:
            terminal.type(pick(0, 3) == 0 ? "\x1b" : "\r");
            break;
        case 6:  // a number in or far out of every field's range
            terminal.type(std::to_string(pick(0, 2) == 0 ? pick(-40000, 40000) : pick(-5, 300)) + "\r");
            break;
        case 7:  // a record number, far out of range at times
            terminal.type(std::to_string(pick(0, 3) == 0 ? pick(-2000000000, 2000000000) : pick(0, 130)) + "\r");
            break;
        case 8:  // invalid numbers and editing
            terminal.type(pick(0, 1) ? "1a\r" : "--5\b\b\b7\r");
            break;
        case 9: {  // names, long ones and code page 437 ones included
            std::string name;
            const int length = pick(0, 90);
            for (int i = 0; i < length; ++i) name.push_back(static_cast<char>(pick(0, 4) == 0 ? pick(0x80, 0xFF) : pick(0x20, 0x7E)));
            terminal.type(name + "\r");
            break;
        }
        case 10:
            terminal.type(std::string(1, static_cast<char>(pick(0, 9) + '0')));
            break;
        default:
            terminal.type(pick(0, 1) ? " " : "\b");
            break;
        }
    }

    std::mt19937 random_;
};

void checkSession(std::uint32_t seed, int keyCount) {
    std::mt19937 random(seed);
    const int kind = static_cast<int>(random() % 8);
    Bytes before;
    if (kind == 0) {
        before.clear();  // a missing file, below
    } else if (kind <= 2) {
        before.resize(random() % ImageLength);  // short, of random length
    } else {
        before.resize(ImageLength);
    }
    for (auto& b : before) b = static_cast<std::uint8_t>(random());
    const TempImage image(before);
    std::string name = image.path();
    if (kind == 0) name = image.missingPath();
    if (kind == 7 && ::access("/dev/full", W_OK) == 0) name = "/dev/full";

    ScriptedTerminal terminal;
    Console console(terminal);
    KeyStream(seed).fill(terminal, name, keyCount);
    try {
        // A session that quits starts over, so that every key is used.
        while (!terminal.exhausted()) runShell(console);
    } catch (const ScriptExhausted&) {
        // The usual end: the keys ran out somewhere inside the program.
    }

    if (kind == 0) {
        EXPECT_NE(::access(image.missingPath().c_str(), F_OK), 0) << "seed " << seed << " created the file";
        return;
    }
    if (const auto change = voska::test::forbiddenChange(before, image.read())) {
        ADD_FAILURE() << "seed " << seed << ": " << *change;
    }
}

}  // namespace

TEST(RandomSessions, NoByteOutsideTheFieldsChanges) {
    if (const char* replay = std::getenv("VOSKA_SEED")) {
        checkSession(static_cast<std::uint32_t>(std::strtoul(replay, nullptr, 10)), 2000);
        return;
    }
    // 400 sessions of 600 keys: 240,000 keys a run.
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        checkSession(seed, 600);
        if (HasFailure()) break;
    }
}
