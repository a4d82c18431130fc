// Raw terminal input through the escape decoder, read the way the curses
// backend reads it: every Esc starts a decoder that takes characters until
// it has an outcome, and a character it hands back is read again. Nothing
// may crash, and what a sequence yields is decided by all of it: Esc alone
// is Esc, Esc and one character is Alt with it, a longer sequence is its key
// in the key table or nothing, so that an unknown or overlong sequence never
// reaches the program as Esc and letters.
//
// Each input byte is one character from the terminal, except 0xFF, which is
// a pause in which no further character came in time.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "console/EscapeDecoder.h"
#include "console/KeyTable.h"

using namespace voska;

namespace {

constexpr std::uint8_t Pause = 0xFF;

[[noreturn]] void fail(const std::string& taken, const char* what) {
    std::fprintf(stderr, "bytes");
    for (const unsigned char c : taken) std::fprintf(stderr, " %02X", c);
    std::fprintf(stderr, ": %s\n", what);
    std::abort();
}

std::string describe(const std::optional<PcKey>& key) {
    if (!key) return "nothing";
    return (key->extended ? "scan " : "character ") + std::to_string(key->code);
}

// What the characters a decoder took may come to; `cut` when the sequence
// was broken by a character that cannot belong to it.
std::optional<PcKey> expectedKey(const std::string& taken, bool cut) {
    if (taken.size() == 1) return PcKey{keys::Esc, false};
    if (cut) return std::nullopt;
    if (taken.size() == 2) {
        const std::uint8_t alt = keys::altScanCode(taken[1]);
        return alt == 0 ? std::nullopt : std::optional<PcKey>(PcKey{alt, true});
    }
    return keyForSequence(taken);
}

void check(const std::string& taken, const EscapeOutcome& outcome, std::optional<std::uint8_t> handedBack) {
    if (handedBack && *handedBack >= 0x40 && *handedBack <= 0x7E) {
        fail(taken, "a character that ends a sequence was handed back to be read as a typed key");
    }
    const std::optional<PcKey> expected = expectedKey(taken, handedBack && taken.size() > 1);
    if (outcome.key != expected) {
        const std::string what = "yields " + describe(outcome.key) + ", not " + describe(expected);
        fail(taken, what.c_str());
    }
}

// Feeds one sequence from just after its Esc; returns where the next key
// starts.
std::size_t decodeSequence(const std::uint8_t* data, std::size_t size, std::size_t at) {
    EscapeDecoder decoder;
    std::string taken = "\x1b";
    for (;;) {
        if (at == size || data[at] == Pause) {
            check(taken, decoder.end(), std::nullopt);
            return at;
        }
        const std::uint8_t ch = data[at];
        const std::optional<EscapeOutcome> outcome = decoder.feed(ch);
        if (outcome && outcome->reuseLast) {
            check(taken, *outcome, ch);
            return at;
        }
        taken.push_back(static_cast<char>(ch));
        ++at;
        if (outcome) {
            check(taken, *outcome, std::nullopt);
            return at;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (std::size_t at = 0; at < size;) {
        // Characters outside sequences are typed keys, which the decoder
        // never sees.
        if (data[at++] == 0x1B) at = decodeSequence(data, size, at);
    }

    // The whole input as a key name from curses: only curses' own names
    // stand for keys.
    const std::string_view name(reinterpret_cast<const char*>(data), size);
    if (keyForCursesName(name) && !name.starts_with("KEY_")) fail(std::string(name), "a key for a name curses never gives");
    return 0;
}
