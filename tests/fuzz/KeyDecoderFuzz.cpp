// Raw terminal input through the input decoder, in reads that come at
// times the fuzzer chooses. Nothing may crash or be held for ever; every key
// is typed text (one whole character of the codeset) or a key that the
// program knows; and while the bytes come within the delays, how they were
// split into reads must not matter: one read and many give the same keys.
//
// The first byte is the setup: bit 0 an 8-bit codeset (Latin-1) instead of
// UTF-8, bit 1 a few key strings of the terminal's own. In the rest, 0xFF
// and a byte g end a read: the next read comes after Pauses[g % 8], and
// before it a backend that wakes at the decoder's deadline asks for keys
// then (g & 8 clear) or does not (set). 0xFF 0xFF is the byte 0xFF itself.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/Cp437.h"
#include "text/Utf8.h"
#include "console/InputDecoder.h"
#include "console/KeyTable.h"

using namespace voska;
using namespace std::chrono_literals;
using TimePoint = InputDecoder::TimePoint;
using Keys = std::vector<PcKey>;

namespace {

constexpr std::uint8_t Marker = 0xFF;
const TimePoint T0 = TimePoint{} + 1h;
constexpr auto Later = 24h;

const InputDecoder::Options Defaults{};
// Around each of the delays, and far past them.
const std::array<std::chrono::nanoseconds, 8> Pauses = {
    0ns, 1us, Defaults.escDelay - 1ms, Defaults.escDelay, 2 * Defaults.escDelay,
    Defaults.splitWindow - 1ms, Defaults.splitWindow, 3 * Defaults.splitWindow,
};

struct Read {
    std::string bytes;
    std::chrono::nanoseconds pause{0};  // after the read before
    bool wakeAtDeadline = true;
};

struct Input {
    InputDecoder::Options options;
    std::vector<Read> reads;
    std::string bytes;  // all reads together
};

[[noreturn]] void fail(const Input& input, const char* what) {
    std::fprintf(stderr, "bytes");
    for (const unsigned char c : input.bytes) std::fprintf(stderr, " %02X", c);
    std::fprintf(stderr, "\n%s%s: %s\n", input.options.charset.utf8 ? "UTF-8" : "Latin-1",
                 input.options.extraSequences.empty() ? "" : ", own key strings", what);
    std::abort();
}

Input parse(const std::uint8_t* data, std::size_t size) {
    Input input;
    if (size == 0) return input;
    if ((data[0] & 1) != 0) {
        std::array<char32_t, 128> latin1{};
        for (std::size_t i = 0; i < latin1.size(); ++i) latin1[i] = static_cast<char32_t>(0x80 + i);
        input.options.charset = InputCharset::EightBit(latin1);
    }
    if ((data[0] & 2) != 0) {
        input.options.extraSequences = {
            {"\x1b[25~", PcKey{keys::ShiftF1, true}}, {"\x1b[2$", PcKey{keys::Ins, true}},
            {"\x1b[8$", PcKey{keys::End, true}},      {"\x1b[8$z", PcKey{keys::Del, true}},
            {"\x1b" "A", PcKey{keys::Up, true}},      {"\x1bOw", PcKey{keys::Home, true}},
        };
    }
    input.reads.emplace_back();
    for (std::size_t at = 1; at < size; ++at) {
        if (data[at] != Marker || (at + 1 < size && data[at + 1] == Marker)) {
            input.reads.back().bytes.push_back(static_cast<char>(data[at]));
            input.bytes.push_back(static_cast<char>(data[at]));
            if (data[at] == Marker) ++at;
            continue;
        }
        const std::uint8_t g = at + 1 < size ? data[++at] : 0;
        input.reads.push_back(Read{{}, Pauses[g % Pauses.size()], (g & 8) == 0});
    }
    return input;
}

std::set<std::pair<std::uint8_t, bool>> knownKeys(const InputDecoder::Options& options) {
    std::set<std::pair<std::uint8_t, bool>> known;
    for (std::uint8_t code = 1; code < 0x20; ++code) known.emplace(code, false);
    for (const KeySequence& sequence : knownKeySequences()) known.emplace(sequence.key.code, sequence.key.extended);
    for (const auto& [bytes, key] : options.extraSequences) known.emplace(key.code, key.extended);
    for (int ch = 0; ch < 0x80; ++ch) {
        if (const std::uint8_t alt = keys::altScanCode(static_cast<char>(ch)); alt != 0) known.emplace(alt, true);
    }
    return known;
}

// The character of a text key, if its bytes are exactly one printable
// character: in UTF-8 the one shortest spelling of a scalar value.
std::optional<char32_t> typedCharacter(const PcKey& key, const InputDecoder::Options& options) {
    const std::string_view typed = key.typed.view();
    if (!options.charset.utf8) {
        if (typed.size() != 1) return std::nullopt;
        const char32_t ch = options.charset.eightBit[static_cast<unsigned char>(typed[0])];
        return ch >= 0x20 && ch != 0x7F ? std::optional(ch) : std::nullopt;
    }
    const auto lead = static_cast<unsigned char>(typed[0]);
    char32_t ch = typed.size() == 1 ? lead : lead & (0x7F >> typed.size());
    for (const char c : typed.substr(1)) ch = (ch << 6) | (static_cast<unsigned char>(c) & 0x3F);
    std::string spelled;
    appendUtf8(spelled, ch);
    if (spelled != typed || ch < 0x20 || ch == 0x7F || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) {
        return std::nullopt;
    }
    return ch;
}

void checkKey(const Input& input, const PcKey& key, const std::set<std::pair<std::uint8_t, bool>>& known) {
    if (!key.isText()) {
        if (!known.contains({key.code, key.extended})) fail(input, "a key the program does not know");
        return;
    }
    if (key.extended) fail(input, "typed text with a scan code");
    const std::optional<char32_t> ch = typedCharacter(key, input.options);
    if (!ch) fail(input, "typed bytes that are not one printable character");
    if (key.code != unicodeToCp437(*ch).value_or(0)) fail(input, "typed text with another character's code");
}

Keys drain(InputDecoder& decoder, TimePoint now, Keys keys = {}) {
    while (const auto key = decoder.next(now)) keys.push_back(*key);
    return keys;
}

// A backend's loop: wait for input or the deadline, whichever comes first.
Keys atChosenTimes(const Input& input) {
    InputDecoder decoder(input.options);
    Keys keys;
    TimePoint now = T0;
    const auto wakeUntil = [&](TimePoint until) {
        while (const auto deadline = decoder.deadline()) {
            if (*deadline > until) break;
            keys = drain(decoder, *deadline, std::move(keys));
            if (const auto after = decoder.deadline(); after && *after <= *deadline) {
                fail(input, "the deadline came and nothing was decided");
            }
        }
    };
    for (const Read& read : input.reads) {
        if (read.wakeAtDeadline) wakeUntil(now + read.pause);
        now += read.pause;
        decoder.feed(read.bytes, now);
        keys = drain(decoder, now, std::move(keys));
        if (const auto deadline = decoder.deadline(); deadline && *deadline <= now) {
            fail(input, "a deadline already past, with no key to give");
        }
    }
    keys = drain(decoder, now + Later, std::move(keys));
    if (decoder.deadline()) fail(input, "bytes held for ever");
    return keys;
}

Keys inOneRead(const Input& input) {
    InputDecoder decoder(input.options);
    decoder.feed(input.bytes, T0);
    return drain(decoder, T0 + Later, drain(decoder, T0));
}

Keys inManyReads(const Input& input) {
    InputDecoder decoder(input.options);
    Keys keys;
    TimePoint now = T0;
    for (const Read& read : input.reads) {
        decoder.feed(read.bytes, now);
        keys = drain(decoder, now, std::move(keys));
        now += 1us;
    }
    return drain(decoder, now + Later, std::move(keys));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Input input = parse(data, size);
    const auto known = knownKeys(input.options);
    for (const PcKey& key : atChosenTimes(input)) checkKey(input, key, known);
    const Keys whole = inOneRead(input);
    for (const PcKey& key : whole) checkKey(input, key, known);
    if (inManyReads(input) != whole) fail(input, "split into reads, the bytes give other keys");
    return 0;
}
