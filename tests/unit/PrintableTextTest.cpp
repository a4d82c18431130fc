#include <gtest/gtest.h>

#include "text/PrintableText.h"

using namespace voska;

TEST(PrintableText, ControlsAndBrokenBytesAreEscapedPrintableUtf8Stays) {
    const std::pair<std::string, std::string> cases[] = {
        {"xterm-256color", "xterm-256color"},
        {"", ""},
        {"\x1b]2;PWNED\x07\x1b[2J", "\\x1b]2;PWNED\\x07\\x1b[2J"},
        {"a\nb\tc\r", "a\\x0ab\\x09c\\x0d"},
        {std::string("nul\0in", 6), "nul\\x00in"},
        {"\x7f", "\\x7f"},
        // A lone continuation byte, a cut lead byte, an overlong slash, a
        // surrogate: bytes, each escaped.
        {"\x9b[31m", "\\x9b[31m"},
        {"caf\xc3", "caf\\xc3"},
        {"\xc0\xaf", "\\xc0\\xaf"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
        // C1 controls written as UTF-8 are characters: escaped as such.
        {"\xc2\x9b" "31m", "\\u009b31m"},
        {"\xc2\x85", "\\u0085"},
        // The bidirectional controls, at both ends of each range.
        {"abc\xe2\x80\xae" "gpj.exe", "abc\\u202egpj.exe"},
        {"\xd8\x9c\xe2\x80\x8e\xe2\x80\x8f\xe2\x80\xaa\xe2\x81\xa6\xe2\x81\xa9",
         "\\u061c\\u200e\\u200f\\u202a\\u2066\\u2069"},
        // Printable text of every length stays: letters, box drawing, an emoji.
        {"\xc5\x81\xc3\xb3\x64\xc5\xba", "\xc5\x81\xc3\xb3\x64\xc5\xba"},
        {"\xe2\x95\x94\xe2\x95\x90", "\xe2\x95\x94\xe2\x95\x90"},
        {"\xf0\x9f\x9a\x80", "\xf0\x9f\x9a\x80"},
        {"C:\\IMAGES\\VOSKA.IMG", "C:\\IMAGES\\VOSKA.IMG"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(printableText(text), shown) << shown;
}

TEST(PrintableText, AQuotedTextIsCutAfterItsFirstCharactersAndSaysItsLength) {
    const std::string sixty(ExcerptLength, 'A');
    const std::string polish = "\xc5\x81\xc3\xb3\x64\xc5\xba";  // 4 characters in 7 bytes
    const std::pair<std::string, std::string> cases[] = {
        {"", "\"\""},
        {"speed", "\"speed\""},
        {"sp\x1b[2Jeed", "\"sp\\x1b[2Jeed\""},
        {sixty, "\"" + sixty + "\""},
        {sixty + "B", "\"" + sixty + "\xe2\x80\xa6\" (61 characters)"},
        {std::string(10u << 20, 'A'), "\"" + sixty + "\xe2\x80\xa6\" (10485760 characters)"},
        // Cut between characters, never inside one; a broken byte counts as one.
        {std::string(ExcerptLength - 1, 'A') + polish, "\"" + std::string(ExcerptLength - 1, 'A') +
                                                           "\xc5\x81\xe2\x80\xa6\" (63 characters)"},
        {std::string(ExcerptLength - 1, 'A') + "\xff\xfe", "\"" + std::string(ExcerptLength - 1, 'A') +
                                                               "\\xff\xe2\x80\xa6\" (61 characters)"},
        {std::string(ExcerptLength + 1, '\n'), "\"" + [] {
             std::string escaped;
             for (std::size_t i = 0; i < ExcerptLength; ++i) escaped += "\\x0a";
             return escaped;
         }() + "\xe2\x80\xa6\" (61 characters)"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(quotedText(text), shown) << shown.substr(0, 80);
}

TEST(PrintableText, AnExcerptWithoutQuotesIsCutTheSameWay) {
    EXPECT_EQ(printableExcerpt("a\x1b" "bc", 4), "a\\x1bbc");
    EXPECT_EQ(printableExcerpt("a\x1b" "bcd", 4), "a\\x1bbc\xe2\x80\xa6 (5 characters)");
}
