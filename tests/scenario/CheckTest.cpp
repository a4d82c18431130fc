// check: the stored values the editors would not store, and nothing else.
#include <gtest/gtest.h>

#include "image/ImageModel.h"
#include "scenario/Check.h"
#include "scenario/ScenarioHarness.h"
#include "support/SystemReasons.h"

using namespace voska;
using namespace voska::test;

namespace {

// Sets single bytes in a copy of the sample image, runs the checker over it in memory and compares
// the complete list of findings, so that a missing, an extra or a misplaced line fails. The last
// test goes through the command instead, on temporary files, to cover exit status and output. The
// expected lists depend on the sample having no findings itself, which the first test establishes.
std::vector<std::string> findingsOf(const Bytes& bytes) {
    MemoryImage image(bytes);
    return checkImage(image);
}

}  // namespace

// The other tests lean on this result: if the sample gains an odd value, their expected lists fail
// too.
TEST(Check, TheSampleImageHoldsNothingTheEditorsWouldNotStore) { EXPECT_EQ(findingsOf(sampleImage()), std::vector<std::string>{}); }

TEST(Check, ValuesOutsideTheEditorsRangesAndCodesThatNameNothing) {
    Bytes bytes = sampleImage();
    bytes[AircraftKind.field("class").offset(3)] = 9;
    bytes[UsAirUnitKind.field("base").offset(5)] = 7;
    bytes[LuftwaffeUnitKind.field("type").offset(2)] = 0;
    // 251 is past the range, so the finding gives the range 0 to 250 and not the codes that name a
    // month, even though it still reads as Mar.
    bytes[UsAirUnitKind.field("arrival_month").offset(1)] = 251;
    bytes[TargetKind.field("aircraft_slot_3").offset(92)] = 30;
    bytes[DateWeatherKind.field("month").offset(1)] = 13;
    // Codes the editors store, though they name no month or no year.
    bytes[AircraftKind.field("arrival_month").offset(1)] = 100;
    bytes[AircraftKind.field("arrival_month").offset(2)] = 48;  // Dec 1946: a month
    // 49 is the first code after Dec 1946. It comes round to Jan again but has no year, so 48 and
    // 49 test both sides of the limit.
    bytes[AircraftKind.field("arrival_month").offset(4)] = 49;
    bytes[UsAirUnitKind.field("arrival_month").offset(2)] = 150;
    bytes[UsAirUnitKind.field("arrival_month").offset(3)] = 1;
    // Units count from 201, so 248 is their 48th month and gives no finding, while 249 below is
    // the first without a year.
    bytes[UsAirUnitKind.field("arrival_month").offset(4)] = 248;  // Dec 1946: a month
    bytes[LuftwaffeUnitKind.field("arrival_month").offset(3)] = 249;
    // Zero is accepted in this field and adds nothing to the list, unlike the zero unit type set
    // above.
    bytes[LuftwaffeUnitKind.field("aircraft_type").offset(4)] = 0;
    // Findings come table by table and by rising record number, not in the order the bytes were
    // set. Of the fourteen bytes set, the two codes for Dec 1946 and the zero aircraft type give
    // none, which leaves eleven.
    EXPECT_EQ(findingsOf(bytes), (std::vector<std::string>{
        "aircraft.1.arrival_month = 100: Apr, no year; the codes that name a month are 0 (the scenario start) and 1 "
        "to 48",
        "aircraft.3.class = 9: the editor stores 0 to 8",
        "aircraft.4.arrival_month = 49: Jan, no year; the codes that name a month are 0 (the scenario start) and 1 "
        "to 48",
        "luftwaffe_unit.2.type = 0: no unit type; the editor stores 1 to 17",
        "luftwaffe_unit.3.arrival_month = 249: Jan, no year; the codes that name a month are 0 (the scenario start) "
        "and 201 to 248",
        "us_unit.1.arrival_month = 251: Mar, no year; the editor stores 0 to 250",
        "us_unit.2.arrival_month = 150: no month; the codes that name a month are 0 (the scenario start) and 201 to "
        "248",
        "us_unit.3.arrival_month = 1: no month; the codes that name a month are 0 (the scenario start) and 201 to "
        "248",
        "us_unit.5.base = 7: no base; the editor stores 1 to 4",
        "target.92.aircraft_slot_3 = 30: no aircraft type; the editor stores 0 to 24",
        "dates_and_weather.month = 13: the editor stores 1 to 12",
    }));
}

TEST(Check, AScenarioDateThatIsNoDayOfTheCalendar) {
    struct Case {
        int year, month, day;
        std::string finding;  // empty: none
    };
    // The stored year counts from 1900. Year 0 is therefore 1900, which divides by 100 but not by
    // 400 and has no 29 Feb, while 44 is the leap year 1944. With month 13 the day is not judged,
    // so one finding is expected and not two.
    const std::vector<Case> cases = {
        {43, 2, 31, "dates_and_weather.day = 31: Feb 1943 has 28 days"},
        {43, 2, 29, "dates_and_weather.day = 29: Feb 1943 has 28 days"},
        {44, 2, 29, ""},
        {44, 2, 30, "dates_and_weather.day = 30: Feb 1944 has 29 days"},
        {0, 2, 29, "dates_and_weather.day = 29: Feb 1900 has 28 days"},
        {43, 4, 31, "dates_and_weather.day = 31: Apr 1943 has 30 days"},
        {43, 12, 31, ""},
        {43, 13, 31, "dates_and_weather.month = 13: the editor stores 1 to 12"},
    };
    for (const Case& c : cases) {
        Bytes bytes = sampleImage();
        bytes[DateWeatherKind.field("year").offset(1)] = static_cast<std::uint8_t>(c.year);
        bytes[DateWeatherKind.field("month").offset(1)] = static_cast<std::uint8_t>(c.month);
        bytes[DateWeatherKind.field("day").offset(1)] = static_cast<std::uint8_t>(c.day);
        // An empty text stands for no finding at all, so it has to become an empty list and not a
        // list with one empty line.
        const std::vector<std::string> expected = c.finding.empty() ? std::vector<std::string>{}
                                                                    : std::vector<std::string>{c.finding};
        EXPECT_EQ(findingsOf(bytes), expected) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(Check, AShortImageAndANameItEndsIn) {
    // The image ends four bytes into target 1's name, which has no NUL there.
    Bytes bytes(37256, 0);
    // The name starts at byte 37252, and its four letters fill the image to the last byte. That
    // gives two findings, one for the length and one for the name that the end of the image cuts
    // off.
    putText(bytes, TargetKind.field("name").offset(1), "Kiel");
    EXPECT_EQ(findingsOf(bytes), (std::vector<std::string>{
                                     "the image holds 37256 bytes, a scenario image 45121: it ends in or before "
                                     "target.1.name",
                                     "target.1.name = \"Kiel\": no NUL ends it within its 10 bytes; the image ends "
                                     "first",
                                 }));
    // A name as wide as its field needs no NUL.
    Bytes full = sampleImage();
    // Exactly ten characters fill the field, so its width ends the name and the missing NUL is no
    // fault.
    putText(full, TargetKind.field("name").offset(92), "Rotterdam!");
    EXPECT_EQ(findingsOf(full), std::vector<std::string>{});
}

TEST(Check, ExitStatusSaysWhetherAnythingWasFound) {
    Bytes bytes = sampleImage();
    // This file has to be made before the ceiling is changed below, as it stands for the image
    // without findings.
    const TempImage clean(bytes);
    // 101 is one above the highest ceiling the editor stores, the smallest step out of range.
    bytes[AircraftKind.field("ceiling").offset(1)] = 101;
    const TempImage odd(bytes);
    // The three runs tell the statuses apart: 0 for nothing found, 1 for findings and 2 for an
    // image that cannot be opened. A script can thus tell a bad value from a failed run.
    EXPECT_EQ(runCommand([&](cli::Output& io) { return cli::check(clean.path(), io); }).status, 0);
    const CommandRun found = runCommand([&](cli::Output& io) { return cli::check(odd.path(), io); });
    EXPECT_EQ(found.status, 1);
    EXPECT_EQ(found.out, "aircraft.1.ceiling = 101: the editor stores 0 to 100\n");
    const CommandRun missing = runCommand([&](cli::Output& io) { return cli::check(odd.missingPath(), io); });
    EXPECT_EQ(missing.status, 2);
    // The failure goes to the error output, while findings go to standard output.
    EXPECT_EQ(missing.err, "voska-image: cannot open " + odd.missingPath() + ": " + noSuchFileReason() + "\n");
}
