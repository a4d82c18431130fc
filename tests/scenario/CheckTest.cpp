// check: the stored values the editors would not store, and nothing else.
#include <gtest/gtest.h>

#include "image/ImageModel.h"
#include "scenario/Check.h"
#include "scenario/ScenarioHarness.h"

using namespace voska;
using namespace voska::test;

namespace {

std::vector<std::string> findingsOf(const Bytes& bytes) {
    MemoryImage image(bytes);
    return checkImage(image);
}

}  // namespace

TEST(Check, TheSampleImageHoldsNothingTheEditorsWouldNotStore) { EXPECT_EQ(findingsOf(sampleImage()), std::vector<std::string>{}); }

TEST(Check, ValuesOutsideTheEditorsRangesAndCodesThatMeanNothing) {
    Bytes bytes = sampleImage();
    bytes[AircraftKind.field("class").offset(3)] = 9;
    bytes[UsAirUnitKind.field("base").offset(5)] = 7;
    bytes[LuftwaffeUnitKind.field("type").offset(2)] = 0;
    bytes[UsAirUnitKind.field("arrival_month").offset(1)] = 251;
    bytes[TargetKind.field("aircraft_slot_3").offset(92)] = 30;
    bytes[DateWeatherKind.field("month").offset(1)] = 13;
    // Codes the editors accept, though they name no month: no findings.
    bytes[AircraftKind.field("arrival_month").offset(1)] = 100;
    bytes[UsAirUnitKind.field("arrival_month").offset(2)] = 150;
    bytes[LuftwaffeUnitKind.field("arrival_month").offset(3)] = 250;
    bytes[LuftwaffeUnitKind.field("aircraft_type").offset(4)] = 0;
    EXPECT_EQ(findingsOf(bytes), (std::vector<std::string>{
                                     "aircraft.3.class = 9: the editor stores 0 to 8",
                                     "luftwaffe_unit.2.type = 0: no unit type; the editor stores 1 to 17",
                                     "us_unit.1.arrival_month = 251: Mar, no year; the editor stores 0 to 250",
                                     "us_unit.5.base = 7: no base; the editor stores 1 to 4",
                                     "target.92.aircraft_slot_3 = 30: no aircraft type; the editor stores 0 to 24",
                                     "dates_and_weather.month = 13: the editor stores 1 to 12",
                                 }));
}

TEST(Check, AShortImageAndANameItEndsIn) {
    // The image ends four bytes into target 1's name, which has no NUL there.
    Bytes bytes(37256, 0);
    putText(bytes, TargetKind.field("name").offset(1), "Kiel");
    EXPECT_EQ(findingsOf(bytes), (std::vector<std::string>{
                                     "the image holds 37256 bytes, a scenario image 45121: it ends in or before "
                                     "target.1.name",
                                     "target.1.name = \"Kiel\": no NUL ends it within its 10 bytes; the image ends "
                                     "first",
                                 }));
    // A name as wide as its field needs no NUL.
    Bytes full = sampleImage();
    putText(full, TargetKind.field("name").offset(92), "Rotterdam!");
    EXPECT_EQ(findingsOf(full), std::vector<std::string>{});
}

TEST(Check, ExitStatusSaysWhetherAnythingWasFound) {
    Bytes bytes = sampleImage();
    const TempImage clean(bytes);
    bytes[AircraftKind.field("ceiling").offset(1)] = 101;
    const TempImage odd(bytes);
    EXPECT_EQ(runCommand([&](cli::Output& io) { return cli::check(clean.path(), io); }).status, 0);
    const CommandRun found = runCommand([&](cli::Output& io) { return cli::check(odd.path(), io); });
    EXPECT_EQ(found.status, 1);
    EXPECT_EQ(found.out, "aircraft.1.ceiling = 101: the editor stores 0 to 100\n");
    const CommandRun missing = runCommand([&](cli::Output& io) { return cli::check(odd.missingPath(), io); });
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "voska-image: cannot open " + odd.missingPath() + ": No such file or directory\n");
}
