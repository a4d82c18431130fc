/*
 * Checks the SVG text that screenToSvg returns by searching it for exact fragments, so attribute
 * order and spacing matter as much as values. The tests pass in a screen, an optional cursor and a
 * title. Expected coordinates rest on cells 10 wide and 20 high, which makes 80 by 25 cells an 800
 * by 500 picture. Where escaping of every byte is at stake, the tags are stripped first and only
 * the remaining text is examined.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "ScreenSvg.h"

using namespace voska;

namespace {

// Advances the column per byte and never wraps, so the text must fit in its row.
void put(Screen& screen, int row, int column, std::string_view bytes, std::uint8_t attr) {
    for (char c : bytes) screen.at(row, column++) = Cell{static_cast<std::uint8_t>(c), attr};
}

bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// The character data of a document: everything outside its tags.
std::string characterData(const std::string& svg) {
    std::string out;
    bool inTag = false;
    for (char c : svg) {
        // Opening before the append and closing after it drops both brackets; a stray '>' outside
        // a tag is kept, for the caller to find.
        if (c == '<') inTag = true;
        if (!inTag) out += c;
        if (c == '>') inTag = false;
    }
    return out;
}

}  // namespace

TEST(ScreenSvg, MarkupCharactersOnScreenAreEscapedAndKeepTheirColours) {
    Screen screen;
    put(screen, 1, 2, "<&>\"'", 0x1E);  // yellow on blue
    const std::string svg = screenToSvg(screen, std::nullopt, "x");

    // Column 2 gives x 20, and row 1 gives y 35: its top at 20 plus 15 down to the baseline.
    EXPECT_TRUE(contains(svg, "<text x=\"20 30 40 50 60\" y=\"35\" fill=\"#FFFF55\">&lt;&amp;&gt;&quot;&apos;</text>"))
        << svg;
    EXPECT_TRUE(contains(svg, "<rect x=\"20\" y=\"20\" width=\"50\" height=\"20\" fill=\"#0000AA\"/>")) << svg;
    EXPECT_FALSE(contains(svg, "<&"));
}

TEST(ScreenSvg, TitleIsEscaped) {
    const std::string svg = screenToSvg(Screen{}, std::nullopt, "a & <b> \"c\"");
    EXPECT_TRUE(contains(svg, "<title>a &amp; &lt;b&gt; &quot;c&quot;</title>")) << svg;
}

TEST(ScreenSvg, EveryByteBecomesEscapedTextWithoutControlCharacters) {
    Screen screen;
    for (int byte = 0; byte < 256; ++byte) {
        screen.at(byte / 64, byte % 64) = Cell{static_cast<std::uint8_t>(byte), 7};
    }
    const std::string svg = screenToSvg(screen, CursorPosition{0, 0}, "all bytes");
    const std::string data = characterData(svg);

    EXPECT_EQ(data.find('>'), std::string::npos);
    for (std::size_t at = data.find('&'); at != std::string::npos; at = data.find('&', at + 1)) {
        const std::string_view rest = std::string_view(data).substr(at);
        EXPECT_TRUE(rest.starts_with("&amp;") || rest.starts_with("&lt;") || rest.starts_with("&gt;") ||
                    rest.starts_with("&quot;") || rest.starts_with("&apos;"))
            << rest.substr(0, 8);
    }
    // UTF-8 bytes from 0x80 up are negative where char is signed, and without the cast would count
    // as control characters.
    for (char c : svg) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 && c != '\n');
    EXPECT_TRUE(contains(data, "\u263A\u263B"));  // bytes 1 and 2: the faces
    EXPECT_TRUE(contains(data, "\u2591\u2592\u2593"));  // bytes 0xB0-0xB2: the shades
}

TEST(ScreenSvg, BlankCellsDrawNothingButTheBlackGround) {
    Screen screen;
    put(screen, 3, 0, std::string(1, '\0') + " " + std::string(1, '\xFF'), 0x07);
    const std::string svg = screenToSvg(screen, std::nullopt, "blank");

    EXPECT_FALSE(contains(svg, "<text"));
    EXPECT_TRUE(contains(svg, "<rect x=\"0\" y=\"0\" width=\"800\" height=\"500\" fill=\"#000000\"/>"));
    // The second search starts past the first match, so finding nothing means the ground is the
    // only rectangle.
    EXPECT_EQ(svg.find("<rect", svg.find("<rect") + 1), std::string::npos);
}

TEST(ScreenSvg, CursorIsAnUnderlineInItsCellsForeground) {
    Screen screen;
    screen.at(24, 79) = Cell{'x', 0x4C};  // light red on red
    // Row 24 starts at y 480; 17 further down is 497, and a height of 2 ends inside the 500.
    const std::string cursorRect = "<rect x=\"790\" y=\"497\" width=\"10\" height=\"2\" fill=\"#FF5555\"/>";

    EXPECT_TRUE(contains(screenToSvg(screen, CursorPosition{24, 79}, "c"), cursorRect));
    EXPECT_FALSE(contains(screenToSvg(screen, std::nullopt, "c"), cursorRect));
    // Row 25 is one past the last, so no underline may appear anywhere.
    EXPECT_FALSE(contains(screenToSvg(screen, CursorPosition{25, 0}, "c"), "height=\"2\""));
}
