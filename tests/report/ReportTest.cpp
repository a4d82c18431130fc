// The report pages as text: what they hold, that they need nothing else,
// and that nothing from an image reaches them as markup.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "text/Markup.h"
#include "report/ReportHarness.h"
#include "report/ScenarioReport.h"
#include "scenario/Check.h"

using namespace voska;
using namespace voska::test;

TEST(Report, TextOfTheImageIsEscapedEverywhere) {
    EXPECT_EQ(escapeMarkup("<s>&\"'x"), "&lt;s&gt;&amp;&quot;&apos;x");
    const std::string page = report::scenarioPage(valuesOf(imageWithMarkupNames()), "a<b>&\"c'.img");

    EXPECT_EQ(page.find("<s>"), std::string::npos) << "a name became markup";
    EXPECT_NE(page.find("&lt;s&gt;XSS&lt;/s&gt;"), std::string::npos);
    EXPECT_EQ(page.find(QuotingAircraft), std::string::npos);
    EXPECT_NE(page.find("&quot;&apos;&amp;&lt;&gt;&quot;"), std::string::npos);
    EXPECT_NE(page.find("<title>Scenario \u2068a&lt;b&gt;&amp;&quot;c&apos;.img\u2069</title>"), std::string::npos);
    EXPECT_NE(page.find("<h1>Scenario <bdi>a&lt;b&gt;&amp;&quot;c&apos;.img</bdi></h1>"), std::string::npos);
    // No attribute holds a quote or a bracket of a name: every attribute
    // value is the program's own.
    const std::regex attribute(R"re(\s[a-z-]+="([^"]*)")re");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), attribute); it != std::sregex_iterator(); ++it) {
        const std::string value = (*it)[1];
        EXPECT_EQ(value.find_first_of("<>'"), std::string::npos) << value;
        EXPECT_EQ(value.find("XSS"), std::string::npos) << value;
    }
}

TEST(Report, APageNeedsNothingElse) {
    const std::string page = report::scenarioPage(valuesOf(sampleImage()), "VOSKA.IMG");
    for (const char* outside : {"http:", "https:", "src=", "<link", "<img", "<iframe", "@import", "<object"}) {
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
    }
    const std::regex link(R"re(href="([^"]*)")re");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), link); it != std::sregex_iterator(); ++it) {
        EXPECT_EQ(std::string((*it)[1]).front(), '#') << "a link out of the page: " << (*it)[1];
    }
    const std::regex fill(R"re(url\(([^)]*)\))re");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), fill); it != std::sregex_iterator(); ++it) {
        EXPECT_EQ(std::string((*it)[1]).front(), '#') << (*it)[1];
    }
    EXPECT_LT(page.size(), 400u * 1024) << "the sample's page is small";
}

TEST(Report, TheSamplesPageShowsEveryTableAndChart) {
    const std::string page = report::scenarioPage(valuesOf(sampleImage()), "VOSKA.IMG");
    EXPECT_NE(page.find("<dd>17 Aug 1943</dd>"), std::string::npos);
    EXPECT_NE(page.find("<dt>Fuel reserve</dt><dd>180</dd>"), std::string::npos);
    struct Table {
        const char* id;
        int rows;
    };
    for (const Table& t : {Table{"aircraft-table", 24}, Table{"luftwaffe-table", 115}, Table{"us-table", 107},
                           Table{"target-table", 92}, Table{"industry-table", 12}}) {
        const std::size_t start = page.find(std::string("id=\"") + t.id + "\"");
        ASSERT_NE(start, std::string::npos) << t.id;
        const std::size_t end = page.find("</table>", start);
        EXPECT_EQ(occurrences(std::string_view(page).substr(start, end - start), "<tr>"),
                  static_cast<std::size_t>(t.rows + 1))
            << t.id;
    }
    // Coded values in words, with the code beside them.
    EXPECT_NE(page.find("England <span class=\"code\">1</span>"), std::string::npos);
    EXPECT_NE(page.find("Scenario Start <span class=\"code\">0</span>"), std::string::npos);
    EXPECT_NE(page.find("Bf109G <span class=\"code\">13</span>"), std::string::npos);
    for (const char* chart : {"aircraft-cannon", "aircraft-replacement_pool", "arrivals-chart", "industry-defense",
                              "industry-optimum", "industry-rebuild", "weather"}) {
        const std::size_t at = page.find(std::string("<svg id=\"") + chart + "\"");
        ASSERT_NE(at, std::string::npos) << chart;
        EXPECT_EQ(page.find("<title id=\"" + std::string(chart) + "-title\">", at), page.find("<title", at)) << chart;
    }
}

namespace {

// Characters as a browser shows them: an entity is one, and so is each
// UTF-8 sequence.
std::size_t shownLength(std::string_view markup) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < markup.size(); ++i) {
        if (markup[i] == '&') i = std::min(markup.find(';', i), markup.size() - 1);
        if ((static_cast<unsigned char>(markup[i]) & 0xC0) != 0x80) ++n;
    }
    return n;
}

long long numberAfter(std::string_view text, std::string_view key) {
    const std::size_t at = text.find(key);
    return at == std::string_view::npos ? -1 : std::stoll(std::string(text.substr(at + key.size(), 8)));
}

}  // namespace

// The words beside each bar fit in its chart, at the 7 pixels a character
// its width is reckoned with: "140 of 250" as much as "140", and the words
// of a value the dump does not hold.
TEST(Report, EveryBarsWordsFitInItsChart) {
    const ScenarioValues whole = valuesOf(sampleImage());
    ScenarioValues partial;
    const std::size_t without = slotOf(DateWeatherKind, 1, DateWeatherKind.field("weather_1"));
    for (std::size_t slot = 0; slot < whole.size(); ++slot) {
        if (slot != without && whole.at(slot)) partial.set(slot, *whole.at(slot));
    }
    for (const ScenarioValues* values : {&whole, static_cast<const ScenarioValues*>(&partial)}) {
        const std::string page = report::scenarioPage(*values, "X.IMG");
        bool weather = false;
        for (std::size_t at = page.find("<svg id=\""); at != std::string::npos; at = page.find("<svg id=\"", at + 1)) {
            const std::string_view svg = std::string_view(page).substr(at, page.find("</svg>", at) - at);
            const std::string id(svg.substr(9, svg.find('"', 9) - 9));
            const long long width = numberAfter(svg, "width=\"");
            for (std::size_t v = svg.find("<text class=\"value\""); v != std::string_view::npos;
                 v = svg.find("<text class=\"value\"", v + 1)) {
                const std::string_view text = svg.substr(v, svg.find("</text>", v) - v);
                const std::string_view words = text.substr(text.find('>') + 1);
                EXPECT_LE(numberAfter(text, "x=\"") + 7 * static_cast<long long>(shownLength(words)), width)
                    << id << ": " << words;
            }
            weather = weather || id == "weather";
        }
        EXPECT_TRUE(weather);
    }
}

// The page's date and check read the calendar alike: a date check says is
// no day is never shown as one.
TEST(Report, TheScenarioDateIsShownOnlyWhenItIsADayOfTheCalendar) {
    struct Case {
        int year, month, day;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {43, 12, 31, "31 Dec 1943"},
        {44, 2, 29, "29 Feb 1944"},
        {43, 2, 29, "year 43, month 2, day 29 (no calendar date)"},
        {43, 2, 31, "year 43, month 2, day 31 (no calendar date)"},
        {43, 4, 31, "year 43, month 4, day 31 (no calendar date)"},
        // The year byte 0 is 1900, a year like any other, and no leap year.
        {0, 2, 28, "28 Feb 1900"},
        {0, 2, 29, "year 0, month 2, day 29 (no calendar date)"},
    };
    for (const Case& c : cases) {
        Bytes bytes = sampleImage();
        bytes[DateWeatherKind.field("year").offset(1)] = static_cast<std::uint8_t>(c.year);
        bytes[DateWeatherKind.field("month").offset(1)] = static_cast<std::uint8_t>(c.month);
        bytes[DateWeatherKind.field("day").offset(1)] = static_cast<std::uint8_t>(c.day);
        const std::string page = report::scenarioPage(valuesOf(bytes), "X.IMG");
        EXPECT_NE(page.find("<dt>Scenario date</dt><dd>" + c.shown + "</dd>"), std::string::npos) << c.shown;
        MemoryImage image(bytes);
        const bool noDay = c.shown.find("no calendar date") != std::string::npos;
        EXPECT_EQ(checkImage(image).size(), noDay ? 1u : 0u) << c.shown;
    }
}

TEST(Report, TheArrivalsAreCountedFromTheStartToTheEndOf1946) {
    Bytes bytes = sampleImage();
    // The scenario starts in March 1944: what arrives by then is there at the start.
    bytes[DateWeatherKind.field("year").offset(1)] = 44;
    bytes[DateWeatherKind.field("month").offset(1)] = 3;
    for (int n = 1; n <= UsAirUnitKind.count; ++n) bytes[UsAirUnitKind.field("arrival_month").offset(n)] = 0;
    bytes[UsAirUnitKind.field("arrival_month").offset(1)] = 201;  // Jan 1943: before the start
    bytes[UsAirUnitKind.field("arrival_month").offset(2)] = 216;  // Apr 1944: the first month after it
    bytes[UsAirUnitKind.field("arrival_month").offset(3)] = 216;
    bytes[UsAirUnitKind.field("arrival_month").offset(4)] = 150;  // names no month
    const std::string page = report::scenarioPage(valuesOf(bytes), "X.IMG");
    EXPECT_NE(page.find(">104 at the start<"), std::string::npos);
    EXPECT_NE(page.find("1 US air units"), std::string::npos) << "one code names no month";
    // April 1944 is the first column after the start; it holds the two.
    const std::size_t us = page.find(">US air units</text>");
    ASSERT_NE(us, std::string::npos);
    const std::size_t firstCount = page.find("class=\"count\"", us);
    EXPECT_EQ(page.substr(page.find('>', firstCount) + 1, 2), "2<");
}

TEST(Report, TheModPageShowsOnlyWhatChangedWithTheDiffsCounts) {
    const Bytes from = sampleImage();
    Bytes to = from;
    to[AircraftKind.field("speed").offset(3)] = 160;
    putText(to, AircraftKind.field("name").offset(13), std::string("Me109\0", 6));
    to[DateWeatherKind.field("weather_2").offset(1)] = 90;
    const std::string page =
        report::modPage(valuesOf(from), valuesOf(to), "A.IMG", "B.IMG", std::vector<ByteRun>{{10, 3}, {42095, 2}});
    EXPECT_NE(page.find("<li>3 fields changed, in 3 records</li>"), std::string::npos);
    EXPECT_NE(page.find("<li>5 bytes no field shows differ (outside every field, or in a name after its NUL), in 2 runs</li>"), std::string::npos);
    EXPECT_EQ(occurrences(page, "<th scope=\"row\">"), 3u);
    EXPECT_NE(page.find("<h3>Aircraft 13: Me109</h3>"), std::string::npos) << "the record by its new name";
    EXPECT_NE(page.find("<th scope=\"row\">Speed</th><td>150</td><td>160</td>"), std::string::npos);
    EXPECT_NE(page.find("+10"), std::string::npos);
    EXPECT_NE(page.find("&#8220;Bf109G&#8221;</td><td>&#8220;Me109&#8221;"), std::string::npos);
    EXPECT_NE(page.find("<th scope=\"row\">Weather 2</th>"), std::string::npos);
    EXPECT_EQ(page.find("Aircraft 3: B-24D</h3>\n<table class=\"changes\"><thead><tr><th scope=\"col\">Field</th>"
                        "<th scope=\"col\">Before</th><th scope=\"col\">After</th><th scope=\"col\">Change</th></tr>"
                        "</thead><tbody>\n<tr><th scope=\"row\">Aircraft Name"),
              std::string::npos)
        << "an unchanged field is not listed";

    const std::string same = report::modPage(valuesOf(from), valuesOf(from), "A.IMG", "A.IMG", std::nullopt);
    EXPECT_NE(same.find("<p>No field differs.</p>"), std::string::npos);
    EXPECT_NE(same.find("not compared"), std::string::npos);
    EXPECT_EQ(occurrences(same, "<th scope=\"row\">"), 0u);
}

// The bytes no field shows are compared between two images only: a dump
// holds none, so against one they are said not to be compared, never
// counted as differing.
TEST(Report, TheModPageComparesTheBytesNoFieldShowsOfTwoImagesOnly) {
    Bytes other = sampleImage();
    other[10] ^= 1;  // before every table
    const TempImage image(sampleImage());
    const TempImage otherImage(other);
    const TextFile dump(image, "dump", dumpOf(sampleImage()));
    const std::string notCompared =
        "<li>Bytes no field shows: not compared (a side is a dump, which holds only the fields)</li>";
    const std::string oneByte = "<li>1 byte no field shows differs (outside every field, or in a name after its NUL), "
                                "in 1 run</li>";
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {dump.path(), otherImage.path(), notCompared},
        {otherImage.path(), dump.path(), notCompared},
        {image.path(), otherImage.path(), oneByte},
    };
    for (const auto& [from, to, summary] : cases) {
        const CommandRun run = runCommand([&](cli::Output& io) { return cli::report({from, to, std::nullopt}, io); });
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find(summary), std::string::npos) << from << " to " << to;
        EXPECT_NE(run.out.find("<p>No field differs.</p>"), std::string::npos) << from << " to " << to;
    }
}

// A file name's own direction and controls stay inside it: a right-to-left
// override would turn "Scenario" and the name around, and a newline or a
// byte that is no UTF-8 would not show what the name is.
TEST(Report, FileNamesStandIsolatedWithTheirControlsShownAsEscapes) {
    struct Case {
        std::string name;
        std::string heading;  // the name in the page's heading
        std::string title;    // and in its <title>
    };
    const Case cases[] = {
        {"evil\u202Egmi.img", "<bdi>evil\\u202egmi.img</bdi>", "\u2068evil\\u202egmi.img\u2069"},
        {"a\u2069\u202Bb.img", "<bdi>a\\u2069\\u202bb.img</bdi>", "\u2068a\\u2069\\u202bb.img\u2069"},
        {"line\nbreak\x1b[2J.img", "<bdi>line\\x0abreak\\x1b[2J.img</bdi>", "\u2068line\\x0abreak\\x1b[2J.img\u2069"},
        {"bad\xff.img", "<bdi>bad\\xff.img</bdi>", "\u2068bad\\xff.img\u2069"},
        {"\u05E7\u05D5\u05D1\u05E5.img", "<bdi>\u05E7\u05D5\u05D1\u05E5.img</bdi>", "\u2068\u05E7\u05D5\u05D1\u05E5.img\u2069"},
    };
    const ScenarioValues values = valuesOf(sampleImage());
    for (const Case& c : cases) {
        const std::string page = report::scenarioPage(values, c.name);
        EXPECT_NE(page.find("<h1>Scenario " + c.heading + "</h1>"), std::string::npos) << c.heading;
        EXPECT_NE(page.find("<title>Scenario " + c.title + "</title>"), std::string::npos) << c.title;

        const std::string mod = report::modPage(values, values, c.name, "B.IMG", std::nullopt);
        EXPECT_NE(mod.find("<h1>Changes from " + c.heading + " to <bdi>B.IMG</bdi></h1>"), std::string::npos)
            << c.heading;
        for (const std::string& out : {page, mod}) {
            // No bidirectional control but the title's own isolate, and no control byte but line ends.
            for (const char* control : {"\u202A", "\u202B", "\u202C", "\u202D", "\u202E", "\u2066", "\u2067",
                                        "\u200E", "\u200F", "\u061C"}) {
                EXPECT_EQ(out.find(control), std::string::npos) << c.heading;
            }
            EXPECT_EQ(occurrences(out, "\u2069"), occurrences(out, "\u2068")) << c.heading;
            EXPECT_EQ(out.find_first_of(std::string("\x1b\xff\r\0", 4)), std::string::npos) << c.heading;
        }
    }
}

// A code stands for something; its old and new meaning are shown, never a
// difference of codes or a bar, while an amount keeps both.
TEST(Report, TheModPageShowsACodesMeaningsAndAnAmountsChange) {
    struct Case {
        const Field& field;
        int record;
        int from;
        int to;
        std::string label;   // the row's heading
        std::string before;  // what the old code stands for
        std::string after;
    };
    const Case cases[] = {
        {LuftwaffeUnitKind.field("type"), 1, 3, 9, "Type", "JG", "ZG"},
        {UsAirUnitKind.field("arrival_month"), 2, 221, 0, "Arrival Month", "Sep 1944", "Scenario Start"},
        {AircraftKind.field("arrival_month"), 3, 21, 22, "Arrival Month", "Sep 1944", "Oct 1944"},
        {TargetKind.field("aircraft_slot_1"), 4, 17, 0, "A/C Slot 1", "Ju88C", "no aircraft"},
        {UsAirUnitKind.field("base"), 5, 1, 2, "Base", "England", "Italy"},
    };
    Bytes from = sampleImage();
    Bytes to = from;
    for (const Case& c : cases) {
        from[c.field.offset(c.record)] = static_cast<std::uint8_t>(c.from);
        to[c.field.offset(c.record)] = static_cast<std::uint8_t>(c.to);
    }
    to[AircraftKind.field("speed").offset(6)] = static_cast<std::uint8_t>(from[AircraftKind.field("speed").offset(6)] - 5);
    const std::string page = report::modPage(valuesOf(from), valuesOf(to), "A.IMG", "B.IMG", std::nullopt);
    for (const Case& c : cases) {
        const auto shown = [](const std::string& meaning, int code) {
            return "<td>" + meaning + " <span class=\"code\">" + std::to_string(code) + "</span></td>";
        };
        const std::string row = "<tr><th scope=\"row\">" + c.label + "</th>" + shown(c.before, c.from) +
                                shown(c.after, c.to) + "<td>changed</td></tr>";
        EXPECT_NE(page.find(row), std::string::npos) << row;
    }
    EXPECT_EQ(occurrences(page, "<svg class=\"change\""), 1u) << "one bar, for the speed";
    EXPECT_NE(page.find("<th scope=\"row\">Speed</th><td>205</td><td>200</td><td><svg class=\"change\""),
              std::string::npos);
    EXPECT_NE(page.find("</svg> -5</td>"), std::string::npos);
}
