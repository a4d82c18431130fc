// The report of a text form that holds only some fields: what it does not
// hold is said to be absent, never drawn as a value, and a chart without
// values says so instead of drawing empty axes.
#include <gtest/gtest.h>

#include <string>

#include "report/ReportHarness.h"
#include "report/ScenarioReport.h"
#include "scenario/Patch.h"

using namespace voska;
using namespace voska::test;

namespace {

// Takes a CSV table and a TOML dump alike, since both go through readPatch. What the text does not
// name stays unset, and the pages report it as absent. The message is streamed only when the check
// fails, so front() is not called on an empty list.
ScenarioValues valuesOfText(const std::string& text) {
    const PatchRead read = readPatch(text);
    EXPECT_TRUE(read.errors.empty()) << read.errors.front().message;
    return read.patch.values();
}

// The sample's dump without the line of one key.
std::string dumpWithout(const std::string& key) {
    std::string dump = dumpOf(sampleImage());
    // The newline before the key and the equals sign after it make the match a whole key, so "day"
    // is not found at the end of a longer one. A key that stands in many records is matched at its
    // first line.
    const std::size_t at = dump.find("\n" + key + " = ");
    EXPECT_NE(at, std::string::npos) << key;
    // Removes the newline before the line and keeps the one after it, so the neighbours stay on
    // lines of their own: the lines "a", "day = 17", "b" become "a", "b".
    dump.erase(at, dump.find('\n', at + 1) - at);
    return dump;
}

// The part of the page from `start` to the next `end`.
std::string between(const std::string& page, const std::string& start, const std::string& end) {
    const std::size_t from = page.find(start);
    if (from == std::string::npos) return {};
    // The text of `end` is left out. If it does not occur, the length comes out larger than what
    // remains, and substr stops at the end of the page.
    return page.substr(from, page.find(end, from) - from);
}

std::string heldLine(std::size_t held) {
    return "<dt>This dump</dt><dd>holds " + std::to_string(held) + " of the " + std::to_string(slotCount()) + " fields;";
}

}  // namespace

TEST(PartialDump, TheAircraftAloneLeaveTheRestSaidToBeAbsent) {
    const ScenarioValues values = valuesOfText(writeCsv(valuesOf(sampleImage()), AircraftKind));
    const std::string page = report::scenarioPage(values, "aircraft.csv");

    // The CSV has a row for each of the 24 aircraft, so the fields held are 24 times those of one
    // record.
    EXPECT_NE(page.find(heldLine(24 * AircraftKind.fields.size())), std::string::npos);
    EXPECT_NE(page.find("<dt>Scenario date</dt><dd>not in this dump</dd>"), std::string::npos);
    EXPECT_NE(page.find("<dt>Fuel reserve</dt><dd><span class=\"note\">not in this dump</span></dd>"), std::string::npos);
    EXPECT_EQ(page.find("<svg id=\"weather\""), std::string::npos);
    EXPECT_NE(page.find("<figure class=\"chart\" id=\"weather\"><figcaption class=\"title\">Predicted cloud cover per "
                        "weather zone</figcaption><p class=\"note\">No values: not in this dump.</p></figure>"),
              std::string::npos);
    // A kind with no value at all loses its table altogether, instead of getting one full of
    // dashes; a sentence stands in its place.
    for (const char* table : {"luftwaffe-table", "us-table", "target-table", "industry-table", "industry-defense"}) {
        EXPECT_EQ(page.find(std::string("id=\"") + table + "\""), std::string::npos) << table;
    }
    for (const char* said : {"The Luftwaffe units: not in this dump.", "The US air units (groups): not in this dump.",
                             "The targets and their industry: not in this dump.", "The industry tables: not in this dump."}) {
        EXPECT_NE(page.find(said), std::string::npos) << said;
    }

    // What it holds is drawn whole.
    EXPECT_NE(page.find("<svg id=\"aircraft-speed\""), std::string::npos);
    // 24 aircraft and the row of column headings make 25.
    EXPECT_EQ(occurrences(between(page, "id=\"aircraft-table\"", "</table>"), "<tr>"), 25u);
    // The mark is for a gap in a record that is partly held, and here each aircraft has all its
    // fields.
    EXPECT_EQ(page.find("class=\"absent\""), std::string::npos);

    // The arrivals: the aircraft's panel, the units' said to be absent, and
    // the months counted from a start the page names.
    const std::string arrivals = between(page, "<section id=\"arrivals\">", "</section>");
    EXPECT_NE(arrivals.find("The scenario&#8217;s year and month are not in this dump: the months count from January 1943."),
              std::string::npos);
    // Of the three panels the aircraft's has an axis; the other two carry a text in its place,
    // counted next.
    EXPECT_EQ(occurrences(arrivals, "<line class=\"axis\""), 1u) << "one panel has values";
    EXPECT_EQ(occurrences(arrivals, ">not in this dump</text>"), 2u);
    // A kind that is held gets a number, even 0; one that is not held is named as absent, since a
    // 0 would claim its codes had been looked at.
    EXPECT_NE(arrivals.find("0 aircraft types, US air units not in this dump, Luftwaffe units not in this dump."),
              std::string::npos);
}

TEST(PartialDump, ADateBlockWithoutOneFieldSaysWhichIsAbsent) {
    struct Case {
        std::string key;
        std::string shown;  // where the page says so
    };
    // The parts still held are shown as the raw numbers, year 43 and not 1943, because no full
    // date can be made of them. Losing the month alone is enough to make the arrivals count from
    // January 1943, though the year is still held.
    const Case cases[] = {
        {"day", "<dt>Scenario date</dt><dd>year 43, month 8, day not in this dump</dd>"},
        {"year", "<dt>Scenario date</dt><dd>year not in this dump, month 8, day 17</dd>"},
        {"month", "The scenario&#8217;s year and month are not in this dump: the months count from January 1943."},
        {"fuel_reserve", "<dt>Fuel reserve</dt><dd><span class=\"note\">not in this dump</span></dd>"},
        {"weather_3", "Zone 3</text><text class=\"value\" x=\"96\" y=\"66\">not in this dump</text>"},
    };
    for (const Case& c : cases) {
        const std::string page = report::scenarioPage(valuesOfText(dumpWithout(c.key)), "dump.toml");
        // One line less is one field less, which also shows that dumpWithout removed nothing else
        // that counts.
        EXPECT_NE(page.find(heldLine(slotCount() - 1)), std::string::npos) << c.key;
        EXPECT_NE(page.find(c.shown), std::string::npos) << c.key;
        // The other zones are drawn; the absent one has no bar, not even an empty one.
        EXPECT_EQ(occurrences(between(page, "<svg id=\"weather\"", "</svg>"), "class=\"track\""),
                  c.key == "weather_3" ? 5u : 6u)
            << c.key;
    }
    // The counterpart to the cases: with every line in place the phrase they look for must not
    // occur, and the date is written out as a calendar day.
    const std::string whole = report::scenarioPage(valuesOfText(dumpOf(sampleImage())), "dump.toml");
    EXPECT_EQ(whole.find("not in this dump"), std::string::npos) << "a whole dump lacks nothing";
    EXPECT_NE(whole.find("<dt>Scenario date</dt><dd>17 Aug 1943</dd>"), std::string::npos);
}

TEST(PartialDump, ARecordWithoutOneFieldHasItsCellMarkedAndIsCountedApart) {
    // The first arrival month of the dump is aircraft 1's.
    const std::string page = report::scenarioPage(valuesOfText(dumpWithout("arrival_month")), "dump.toml");
    const std::string aircraft = between(page, "<section id=\"aircraft\">", "</section>");
    EXPECT_NE(aircraft.find("<p class=\"note\">&#8212; marks a field not in this dump.</p><div class=\"scroll\">"),
              std::string::npos);
    // The end of the row is part of the text looked for, so the match has to be a row's last cell,
    // where the arrival month stands. A count of 1 shows that no other aircraft is marked.
    EXPECT_EQ(occurrences(aircraft, "<td class=\"absent\" title=\"not in this dump\">&#8212;</td></tr>"), 1u)
        << "the last cell of one row";
    EXPECT_NE(page.find("<p class=\"note\">Arrival months not in this dump, so in no column: 1 aircraft types.</p>"),
              std::string::npos);
    const std::string whole = report::scenarioPage(valuesOf(sampleImage()), "S.IMG");
    EXPECT_NE(whole.find(">13 at the start<"), std::string::npos);
    // 13 less the one whose month is missing gives 12: an unknown month must not be taken for code
    // 0, which means the start.
    EXPECT_NE(page.find(">12 at the start<"), std::string::npos) << "aircraft 1 is there at the start in the image";
}

TEST(PartialDump, TheModPageComparesOnlyWhatBothHoldAndSaysSo) {
    const ScenarioValues image = valuesOf(sampleImage());
    // The same values by way of a CSV, so the aircraft fields agree on both sides and all others
    // are missing from one.
    const ScenarioValues aircraft = valuesOfText(writeCsv(image, AircraftKind));
    const std::string page = report::modPage(image, aircraft, "A.IMG", "aircraft.csv", std::nullopt);
    EXPECT_NE(page.find("<li><bdi>aircraft.csv</bdi> holds " + std::to_string(24 * AircraftKind.fields.size()) +
                        " of the " + std::to_string(slotCount()) +
                        " fields; the others are not in this dump and are not compared</li>"),
              std::string::npos);
    EXPECT_EQ(page.find("<bdi>A.IMG</bdi> holds"), std::string::npos) << "an image holds every field";
    // Two sides that hold everything get the plainer "No field differs."; this wording limits the
    // claim to the fields that could be compared.
    EXPECT_NE(page.find("<p>No field that both hold differs.</p>"), std::string::npos);
}
