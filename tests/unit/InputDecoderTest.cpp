#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/InputDecoder.h"
#include "console/KeyTable.h"

namespace voska {

// Failures name the key as the program sees it.
void PrintTo(const PcKey& key, std::ostream* out) {
    *out << (key.extended ? "scan " : "code ") << int(key.code);
    if (key.isText()) *out << " \"" << key.typed.view() << '"';
}

}  // namespace voska

using namespace voska;
using namespace std::chrono_literals;
using TimePoint = InputDecoder::TimePoint;
using Keys = std::vector<PcKey>;

namespace {

// Any fixed start will do: the decoder knows no clock but the one passed in.
const TimePoint T0 = TimePoint{} + 1h;
// Long after every delay, so whatever is held is decided.
constexpr auto Later = 1h;

constexpr PcKey scan(std::uint8_t code) { return PcKey{code, true}; }
constexpr PcKey control(std::uint8_t code) { return PcKey{code, false}; }
PcKey text(std::string_view typed, std::uint8_t code) { return PcKey{code, false, TypedBytes::of(typed)}; }
PcKey text(char ch) { return text(std::string_view(&ch, 1), static_cast<std::uint8_t>(ch)); }
constexpr PcKey Enter = control(13);
constexpr PcKey Backspace = control(8);
constexpr PcKey Esc = control(27);
constexpr PcKey Up = scan(72);

Keys drain(InputDecoder& decoder, TimePoint now) {
    Keys keys;
    while (const auto key = decoder.next(now)) keys.push_back(*key);
    return keys;
}

Keys append(Keys keys, const Keys& more) {
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

// The bytes as one read, then as many reads of one byte a millisecond
// apart (as a slow link delivers them): a key never depends on how its
// bytes were split, as long as they come within the delays.
Keys decodeWhole(std::string_view bytes, const InputDecoder::Options& options) {
    InputDecoder decoder(options);
    decoder.feed(bytes, T0);
    return append(drain(decoder, T0), drain(decoder, T0 + Later));
}

Keys decodeBytewise(std::string_view bytes, const InputDecoder::Options& options) {
    InputDecoder decoder(options);
    Keys keys;
    TimePoint now = T0;
    for (const char byte : bytes) {
        decoder.feed(std::string_view(&byte, 1), now);
        keys = append(keys, drain(decoder, now));
        now += 1ms;
    }
    return append(keys, drain(decoder, now + Later));
}

struct Case {
    const char* what;
    std::string bytes;
    Keys keys;
};

void expectDecoded(const Case& c, const InputDecoder::Options& options = {}) {
    EXPECT_EQ(decodeWhole(c.bytes, options), c.keys) << c.what << " (one read)";
    if (c.bytes.size() <= 200) {
        EXPECT_EQ(decodeBytewise(c.bytes, options), c.keys) << c.what << " (byte by byte)";
    }
}

}  // namespace

TEST(InputDecoder, TypedCharactersAndControlBytes) {
    const Case cases[] = {
        {"letters, digits, space", "aZ0 ~", {text('a'), text('Z'), text('0'), text(' '), text('~')}},
        {"Enter as CR and as LF", "\r\n", {Enter, Enter}},
        {"Backspace as DEL and as BS", "\x7f\x08", {Backspace, Backspace}},
        {"Tab and Ctrl+A are control keys", "\t\x01\x1f", {control(9), control(1), control(31)}},
        {"NUL is no key", std::string("a\0b", 3), {text('a'), text('b')}},
        {"two-byte character", "\xc3\xa9", {text("\xc3\xa9", 0x82)}},
        {"a glyph is text, not the control key of its code", "\xe2\x99\xaa\r", {text("\xe2\x99\xaa", 13), Enter}},
        {"the house glyph is code 127", "\xe2\x8c\x82", {text("\xe2\x8c\x82", 127)}},
        {"no code page 437 byte: code 0, bytes kept", "\xe2\x82\xac", {text("\xe2\x82\xac", 0)}},
        {"four-byte character", "\xf0\x9f\x98\x80", {text("\xf0\x9f\x98\x80", 0)}},
        {"highest code point", "\xf4\x8f\xbf\xbf", {text("\xf4\x8f\xbf\xbf", 0)}},
    };
    for (const Case& c : cases) expectDecoded(c);
}

TEST(InputDecoder, InvalidUtf8IsDroppedByteByByte) {
    const Case cases[] = {
        {"lead byte without its continuation", "A\xe9" "B\r", {text('A'), text('B'), Enter}},
        {"stray continuation byte", "\x80x", {text('x')}},
        {"C0 and C1 are overlong leads", "\xc0\xaf\xc1\xbfx", {text('x')}},
        {"overlong three-byte form", "\xe0\x80\xafx", {text('x')}},
        {"overlong four-byte form", "\xf0\x8f\xbf\xbfx", {text('x')}},
        {"surrogate", "\xed\xa0\x80x", {text('x')}},
        {"past U+10FFFF", "\xf4\x90\x80\x80x", {text('x')}},
        {"bytes that never lead", "\xf5\xfe\xffx", {text('x')}},
        {"character cut short by the next character", "\xe2\x99\xc3\xa9", {text("\xc3\xa9", 0x82)}},
        {"character cut short by a key sequence", "\xe2\x99\x1b[A", {Up}},
        {"incomplete at the end", "x\xf0\x9f\x98", {text('x')}},
    };
    for (const Case& c : cases) expectDecoded(c);
}

TEST(InputDecoder, EveryKnownSequenceGivesItsKeyAndNothingElse) {
    for (const KeySequence& sequence : knownKeySequences()) {
        const std::string bytes(sequence.bytes);
        expectDecoded({bytes.c_str() + 1, bytes + "x", {sequence.key, text('x')}});
    }
}

TEST(InputDecoder, EscapeAltAndSequencesThatMeanNothing) {
    const std::string longCsi = "\x1b[" + std::string(5000, '1');
    const Case cases[] = {
        {"lone Esc", "\x1b", {Esc}},
        {"Esc Esc", "\x1b\x1b", {Esc, Esc}},
        {"Esc before a sequence", "\x1b\x1b[A", {Esc, Up}},
        {"Alt+x", "\x1bx", {scan(45)}},
        {"Alt+Shift+X alone", "\x1bX", {scan(45)}},
        {"Alt+Shift+P alone", "\x1bP", {scan(25)}},
        {"Alt+1, Alt+0, Alt+=", "\x1b" "1\x1b" "0\x1b=", {scan(120), scan(129), scan(131)}},
        {"Alt+O, not SS3", "\x1bO", {scan(24)}},
        // Undo and redo: Alt+U, Alt+Backspace as DEL or BS, Alt+E; Ctrl+V
        // and Ctrl+R share their codes, without the extended flag.
        {"Alt+U, Alt+Backspace twice, Alt+E", "\x1bu\x1b\x7f\x1b\x08\x1b" "e",
         {scan(keys::Undo), scan(keys::Undo), scan(keys::Undo), scan(keys::Redo)}},
        {"Ctrl+V, Ctrl+R, Ctrl+N", "\x16\x12\x0e", {PcKey{22, false}, PcKey{18, false}, PcKey{14, false}}},
        {"Alt+[ has no PC code", "\x1b[", {}},
        {"Alt+comma has no PC code", "\x1b,a", {text('a')}},
        {"Alt+Enter has no PC code", "\x1b\ra", {text('a')}},
        {"Alt+e acute: all of it consumed", "\x1b\xc3\xa9x", {text('x')}},
        {"Esc and an invalid byte", "\x1b\xffx", {text('x')}},
        {"unknown CSI", "\x1b[99zq", {text('q')}},
        {"unknown SS3", "\x1bOzq", {text('q')}},
        {"CSI with an intermediate", "\x1b[2 qx", {text('x')}},
        {"private CSI (a device report)", "\x1b[?1;2cx", {text('x')}},
        {"CSI cut by Enter", "\x1b[1;\r", {Enter}},
        {"CSI cut by Esc", "\x1b[1\x1b[B", {scan(80)}},
        {"CSI cut by a character", "\x1b[1\xc3\xa9", {text("\xc3\xa9", 0x82)}},
        {"CSI cut by DEL", "\x1b[\x7f", {Backspace}},
        {"SS3 cut by a space", "\x1bO x", {text(' '), text('x')}},
        {"Linux function key cut short", "\x1b[[\r", {Enter}},
        {"CSI cut short at the end", "\x1b[1;", {}},
        {"overlong CSI", longCsi + "zx", {text('x')}},
        {"overlong CSI ending like Up", longCsi + "Ax", {text('x')}},
        {"overlong CSI cut by Enter", longCsi + "\r", {Enter}},
    };
    for (const Case& c : cases) expectDecoded(c);
}

TEST(InputDecoder, TerminalStringsAreSwallowedWhole) {
    const Case cases[] = {
        {"OSC ended by BEL (a title report)", "\x1b]0;ha\x07x", {text('x')}},
        {"OSC ended by ST", "\x1b]11;rgb:0000/0000/0000\x1b\\x", {text('x')}},
        {"DCS ended by ST", "\x1bP1$r0m\x1b\\x", {text('x')}},
        {"DCS ended by BEL", "\x1bP>|xterm(1)\x07x", {text('x')}},
        {"APC ended by ST", "\x1b_Gi=1;OK\x1b\\x", {text('x')}},
        {"APC ended by BEL", "\x1b_abc\x07x", {text('x')}},
        {"PM ended by ST", "\x1b^note\x1b\\x", {text('x')}},
        {"PM ended by BEL", "\x1b^note\x07x", {text('x')}},
        {"SOS ended by ST", "\x1bXdata\x1b\\x", {text('x')}},
        {"SOS ended by BEL", "\x1bXdata\x07x", {text('x')}},
        {"empty DCS", "\x1bP\x1b\\x", {text('x')}},
        {"control bytes and UTF-8 inside", "\x1b]2;\r\t\x7f\xc3\xa9\xff\x07x", {text('x')}},
        {"an Esc that is no ST cuts the string short", "\x1b]0;title\x1b[Ax", {Up, text('x')}},
        {"a title of 100,000 bytes, then a name", "\x1b]0;" + std::string(100000, 'x') + "\aAB\r",
         {text('A'), text('B'), Enter}},
        {"a clipboard string of 100,000 bytes", "\x1b]52;c;" + std::string(100000, 'q') + "\x1b\\q", {text('q')}},
        {"a long string without its terminator", "\x1b]" + std::string(5000, 'a') + "\rx", {}},
        {"a long string cut short by a key", "\x1b_" + std::string(5000, 'a') + "\x1b[Ax", {Up, text('x')}},
    };
    for (const Case& c : cases) expectDecoded(c);
}

TEST(InputDecoder, MouseReportsAreSwallowedWhole) {
    const Case cases[] = {
        {"X10 press", "\x1b[M !!x", {text('x')}},
        {"X10 with bytes of any value", "\x1b[M\xff\r\x1bx", {text('x')}},
        {"X10 without its three bytes", "\x1b[M !", {}},
        {"SGR press and release", "\x1b[<0;12;5M\x1b[<0;12;5mx", {text('x')}},
        {"SGR wheel far out", "\x1b[<65;300;200Mx", {text('x')}},
        {"urxvt", "\x1b[32;12;5Mx", {text('x')}},
    };
    for (const Case& c : cases) expectDecoded(c);
}

TEST(InputDecoder, TheTerminalsOwnKeyStringsComeFirst) {
    InputDecoder::Options options;
    options.extraSequences = {
        {"\x1b[25~", scan(84)},  // numbered as F13, where the table says Shift+F3
        {"\x1b[2$", scan(82)},   // rxvt's Shift+Ins, which no final byte ends
        {"\x1b[8$", scan(79)},
        {"\x1b[8$z", scan(83)},  // begins with the one above: that one waits
        {"\x1b" "A", Up},        // VT52 cursor keys are Esc and a letter
        {"\x1bOw", scan(71)},    // an SS3 keypad key
        {"\x7f", scan(83)},      // a single byte keeps its fixed meaning
        {"\x1b[25~", scan(59)},  // given twice: the first counts
    };
    const Case cases[] = {
        {"before the built-in table", "\x1b[25~", {scan(84)}},
        {"the built-in table still serves the rest", "\x1b[26~", {scan(87)}},
        {"a string that no final byte ends", "\x1b[2$x", {scan(82), text('x')}},
        {"a string that begins a longer one", "\x1b[8$zx", {scan(83), text('x')}},
        {"a longer one's start, cut short", "\x1b[8$\r", {Enter}},
        {"Esc and a letter", "\x1b" "A\x1b" "B", {Up, scan(48)}},
        {"SS3", "\x1bOw", {scan(71)}},
        {"single bytes", "\x7f", {Backspace}},
    };
    for (const Case& c : cases) expectDecoded(c, options);
}

TEST(InputDecoder, EightBitCodesetsGoThroughTheirTable) {
    std::array<char32_t, 128> latin1{};
    for (std::size_t i = 0; i < latin1.size(); ++i) latin1[i] = static_cast<char32_t>(0x80 + i);
    latin1[0x81 - 0x80] = 0;  // no character in this codeset
    InputDecoder::Options options;
    options.charset = InputCharset::EightBit(latin1);
    const Case cases[] = {
        {"e acute", "\xe9", {text("\xe9", 0x82)}},
        {"no code page 437 byte: code 0, the byte kept", "\xa4", {text("\xa4", 0)}},
        {"UTF-8 bytes are two characters here", "\xc3\xa9", {text("\xc3", 0), text("\xa9", 0)}},
        {"no character: dropped", "\x81x", {text('x')}},
        {"ASCII as ever", "a\r\x7f", {text('a'), Enter, Backspace}},
        {"Alt with a character: consumed", "\x1b\xe9x", {text('x')}},
        {"sequences as ever", "\x1b[A", {Up}},
    };
    for (const Case& c : cases) expectDecoded(c, options);
}

TEST(InputDecoder, LoneEscWaitsForTheEscDelay) {
    InputDecoder::Options options;
    options.escDelay = 200ms;
    InputDecoder decoder(options);
    EXPECT_EQ(decoder.deadline(), std::nullopt) << "idle";

    decoder.feed("\x1b", T0);
    EXPECT_EQ(decoder.deadline(), T0 + 200ms);
    EXPECT_EQ(decoder.next(T0 + 199ms), std::nullopt);
    EXPECT_EQ(decoder.next(T0 + 200ms), Esc);
    EXPECT_EQ(decoder.deadline(), std::nullopt);

    // The next byte within the delay joins the Esc; after it, it does not,
    // even when nobody asked for a key in between.
    decoder.feed("\x1b", T0 + 1s);
    decoder.feed("x", T0 + 1s + 199ms);
    EXPECT_EQ(drain(decoder, T0 + 2s), Keys{scan(45)});
    decoder.feed("\x1b", T0 + 3s);
    decoder.feed("x", T0 + 3s + 200ms);
    EXPECT_EQ(drain(decoder, T0 + 3s + 200ms), (Keys{Esc, text('x')}));
}

TEST(InputDecoder, EachByteOfASequenceHasTheEscDelay) {
    InputDecoder decoder;
    decoder.feed("\x1b", T0);
    decoder.feed("[", T0 + 40ms);
    EXPECT_EQ(decoder.deadline(), T0 + 90ms);
    decoder.feed("1", T0 + 80ms);
    decoder.feed("~", T0 + 120ms);
    EXPECT_EQ(drain(decoder, T0 + 120ms), Keys{scan(71)});

    // A sequence cut short by the delay is dropped whole.
    decoder.feed("\x1b[1", T0 + 1s);
    EXPECT_EQ(decoder.next(T0 + 1s + 49ms), std::nullopt);
    decoder.feed("~", T0 + 1s + 50ms);
    EXPECT_EQ(drain(decoder, T0 + 2s), Keys{text('~')});
}

TEST(InputDecoder, ACharacterSplitBetweenReads) {
    InputDecoder decoder;
    decoder.feed("\xe2\x99", T0);
    EXPECT_EQ(decoder.next(T0), std::nullopt);
    EXPECT_EQ(decoder.deadline(), T0 + 50ms);
    decoder.feed("\xaa", T0 + 30ms);
    EXPECT_EQ(drain(decoder, T0 + 30ms), Keys{text("\xe2\x99\xaa", 13)});

    // Its last byte too late: what came is dropped, and so is the stray
    // continuation byte.
    decoder.feed("\xe2\x99", T0 + 1s);
    EXPECT_EQ(drain(decoder, T0 + 1s + 50ms), Keys{});
    decoder.feed("\xaa" "A", T0 + 1s + 60ms);
    EXPECT_EQ(drain(decoder, T0 + 2s), Keys{text('A')});
}

TEST(InputDecoder, TheTailOfASequenceSplitFromItsEsc) {
    struct Tail {
        const char* what;
        std::string afterEsc;  // arrives 300 ms after the Esc, in one read
        Keys keys;
    };
    const auto typedText = [](std::string_view bytes) {
        Keys keys;
        for (const char c : bytes) keys.push_back(c == '\r' ? Enter : text(c));
        return keys;
    };
    const Tail tails[] = {
        {"CSI tail", "[A", {}},
        {"SS3 tail", "OP", {}},
        {"a longer tail", "[15;2~", {}},
        {"a tail, then another key", "[A\x1b[B", {scan(80)}},
        {"a name pasted, \"O\" first", "OLD.IMG\r", typedText("OLD.IMG\r")},
        {"a name pasted, \"[\" first", "[ABC.IMG\r", typedText("[ABC.IMG\r")},
        {"a key's tail with text after it", "[15;2~x", typedText("[15;2~x")},
        {"a mouse report's tail", "[M !!x", typedText("[M !!x")},
        {"longer than any key", "[" + std::string(40, '1') + "]", typedText("[" + std::string(40, '1') + "]")},
        {"a tail cut short by Enter", "[1\r", typedText("[1\r")},
        {"\"[\" that a control byte follows was typed", "[\r", typedText("[\r")},
        {"\"O\" that nothing follows was typed", "O", typedText("O")},
        {"a tail that nothing ends was typed", "[1;5", typedText("[1;5")},
        {"only the byte right after the Esc", "x[A", typedText("x[A")},
    };
    for (const Tail& tail : tails) {
        InputDecoder decoder;
        decoder.feed("\x1b", T0);
        EXPECT_EQ(drain(decoder, T0 + 50ms), Keys{Esc}) << tail.what;
        decoder.feed(tail.afterEsc, T0 + 300ms);
        EXPECT_EQ(drain(decoder, T0 + Later), tail.keys) << tail.what;
    }

    // The tail split again: its end decides, by what came with it.
    for (const auto& [end, keys] : {std::pair<std::string, Keys>{"A", {}}, {"ABC", typedText("[ABC")}}) {
        InputDecoder decoder;
        decoder.feed("\x1b", T0);
        EXPECT_EQ(drain(decoder, T0 + 50ms), Keys{Esc});
        decoder.feed("[", T0 + 300ms);
        decoder.feed(end, T0 + 310ms);
        EXPECT_EQ(drain(decoder, T0 + Later), keys) << end;
    }

    // Past the split window, "[A" is typed text.
    InputDecoder late;
    late.feed("\x1b", T0);
    EXPECT_EQ(drain(late, T0 + 50ms), Keys{Esc});
    late.feed("[A", T0 + 1s);
    EXPECT_EQ(drain(late, T0 + Later), (Keys{text('['), text('A')}));

    // "[" that nothing follows within the Esc delay was typed; what comes
    // later is a key of its own.
    InputDecoder typed;
    typed.feed("\x1b", T0);
    EXPECT_EQ(drain(typed, T0 + 50ms), Keys{Esc});
    typed.feed("[", T0 + 300ms);
    EXPECT_EQ(typed.deadline(), T0 + 350ms);
    EXPECT_EQ(drain(typed, T0 + 350ms), Keys{text('[')});
    typed.feed("A", T0 + 400ms);
    EXPECT_EQ(drain(typed, T0 + 400ms), Keys{text('A')});
}

TEST(InputDecoder, StringsAndMouseReportsHaveTheSplitWindow) {
    InputDecoder::Options options;
    options.splitWindow = 2s;
    InputDecoder decoder(options);

    // A string that comes slowly still counts as long as it ends in time.
    decoder.feed("\x1b]0;", T0);
    EXPECT_EQ(decoder.deadline(), T0 + 2s);
    decoder.feed("ti", T0 + 1s);
    EXPECT_EQ(decoder.deadline(), T0 + 2s) << "measured from its start";
    decoder.feed("tle\x07" "a", T0 + 2s - 1ms);
    EXPECT_EQ(drain(decoder, T0 + 2s), Keys{text('a')});

    // One that does not is dropped; what comes after is decoded as ever.
    decoder.feed("\x1bP1$r", T0 + 10s);
    EXPECT_EQ(decoder.next(T0 + 12s - 1ms), std::nullopt);
    EXPECT_EQ(decoder.next(T0 + 12s), std::nullopt);
    EXPECT_EQ(decoder.deadline(), std::nullopt);
    decoder.feed("x", T0 + 12s);
    EXPECT_EQ(drain(decoder, T0 + 12s), Keys{text('x')});

    // Bytes that arrive after the window are no longer the string's.
    decoder.feed("\x1b_abc", T0 + 20s);
    decoder.feed("yz", T0 + 22s);
    EXPECT_EQ(drain(decoder, T0 + 22s), (Keys{text('y'), text('z')}));

    // One longer than 4,096 bytes may take longer to come: it lasts until
    // input has been quiet for the window, and none of it is ever a key.
    decoder.feed("\x1b]52;c;" + std::string(4000, 'q'), T0 + 50s);
    EXPECT_EQ(decoder.deadline(), T0 + 52s);
    decoder.feed(std::string(4000, 'q'), T0 + 51s);
    EXPECT_EQ(decoder.deadline(), T0 + 53s) << "measured from its last byte";
    decoder.feed("q\rq", T0 + 53s - 1ms);
    EXPECT_EQ(drain(decoder, T0 + 55s - 2ms), Keys{});
    decoder.feed("q", T0 + 55s - 2ms);
    EXPECT_EQ(drain(decoder, T0 + 57s - 3ms), Keys{}) << "no terminator came";
    decoder.feed("x", T0 + 57s - 2ms);
    EXPECT_EQ(drain(decoder, T0 + 57s - 2ms), Keys{text('x')});

    // An X10 report whose bytes straggle in is still swallowed; one whose
    // bytes never come is dropped.
    decoder.feed("\x1b[M", T0 + 30s);
    decoder.feed(" !", T0 + 31s);
    decoder.feed("!x", T0 + 32s - 1ms);
    EXPECT_EQ(drain(decoder, T0 + 32s), Keys{text('x')});
    decoder.feed("\x1b[M ", T0 + 40s);
    EXPECT_EQ(decoder.deadline(), T0 + 42s);
    EXPECT_EQ(drain(decoder, T0 + 42s), Keys{});
    decoder.feed("ab", T0 + 42s);
    EXPECT_EQ(drain(decoder, T0 + 42s), (Keys{text('a'), text('b')}));
}

TEST(InputDecoder, AltShiftPAloneOrADeviceControlString) {
    InputDecoder decoder;
    decoder.feed("\x1bP", T0);
    EXPECT_EQ(decoder.deadline(), T0 + 50ms) << "Alt+Shift+P until more comes";
    EXPECT_EQ(drain(decoder, T0 + 50ms), Keys{scan(25)});

    decoder.feed("\x1bP", T0 + 1s);
    decoder.feed("1$r0m", T0 + 1s + 10ms);
    EXPECT_EQ(decoder.deadline(), T0 + 2s) << "a string now";
    decoder.feed("\x1b\\", T0 + 1s + 20ms);
    EXPECT_EQ(drain(decoder, T0 + Later), Keys{});
}

TEST(InputDecoder, KeysDecidedAreDueAtOnce) {
    // A backend that waits for the deadline before asking must not block
    // while keys wait.
    InputDecoder decoder;
    decoder.feed("a\x1b", T0);
    ASSERT_TRUE(decoder.deadline().has_value());
    EXPECT_LE(*decoder.deadline(), T0);
    EXPECT_EQ(decoder.next(T0), text('a'));
    EXPECT_EQ(decoder.deadline(), T0 + 50ms) << "then the Esc's";
}

TEST(InputDecoder, ClearDropsHeldBytesAndKeys) {
    InputDecoder decoder;
    decoder.feed("ab\x1b[1", T0);
    decoder.clear();
    EXPECT_EQ(decoder.deadline(), std::nullopt);
    EXPECT_EQ(decoder.next(T0 + Later), std::nullopt);
    decoder.feed("~", T0 + 10ms);
    EXPECT_EQ(drain(decoder, T0 + 10ms), Keys{text('~')});

    // A tail split from an Esc decided before the clear is still no text.
    decoder.feed("\x1b", T0 + 1s);
    EXPECT_EQ(drain(decoder, T0 + 1s + 50ms), Keys{Esc});
    decoder.clear();
    decoder.feed("[A", T0 + 1s + 300ms);
    EXPECT_EQ(drain(decoder, T0 + Later), Keys{});
}

TEST(InputDecoder, TypeAheadNobodyReadsIsCapped) {
    InputDecoder decoder;
    const std::string chunk(1000, 'a');
    for (int i = 0; i < 1000; ++i) decoder.feed(chunk, T0);
    decoder.feed("\x1b[A", T0);
    const Keys keys = drain(decoder, T0 + Later);
    EXPECT_GE(keys.size(), 1000u);
    EXPECT_LT(keys.size(), 100000u);
    for (const PcKey& key : keys) ASSERT_EQ(key, text('a'));
}

// A file name typed in the terminal's encoding, shown in code page 437: in
// UTF-8 and in an 8-bit codeset alike, with a stand-in for what it lacks.
TEST(GlyphsOfTypedText, ByTheTerminalsEncoding) {
    EXPECT_EQ(glyphsOfTypedText("caf\u00e9\u20ac", InputCharset::Utf8()), "caf\x82\xfe");
    std::array<char32_t, 128> latin1{};
    for (std::size_t i = 0; i < latin1.size(); ++i) latin1[i] = static_cast<char32_t>(128 + i);
    // Latin-1's e acute is code page 437's 0x82; its currency sign 0xA4 has no glyph there.
    EXPECT_EQ(glyphsOfTypedText("caf\xe9\xa4", InputCharset::EightBit(latin1)), "caf\x82\xfe");
}

// The character one typed key's bytes stand for, by the same encoding, so
// that a message can name one that code page 437 lacks.
TEST(GlyphsOfTypedText, TheCharacterOfOneTypedKey) {
    std::array<char32_t, 128> latin2{};
    latin2[0xA3 - 0x80] = 0x0141;  // L with stroke
    const InputCharset utf8 = InputCharset::Utf8();
    const InputCharset eightBit = InputCharset::EightBit(latin2);
    const struct {
        std::string_view typed;
        const InputCharset* charset;
        std::optional<char32_t> character;
    } cases[] = {
        {"\u0141", &utf8, 0x0141},
        {"\u65e5", &utf8, 0x65E5},
        {"\xc5", &utf8, std::nullopt},          // cut short
        {"ab", &utf8, std::nullopt},            // two characters
        {"\xa3", &eightBit, 0x0141},
        {"\xa4", &eightBit, std::nullopt},      // no character there
        {"\xc5\x81", &eightBit, std::nullopt},  // two bytes, two characters
    };
    for (const auto& c : cases) EXPECT_EQ(characterOfTypedText(c.typed, *c.charset), c.character) << c.typed;
}
