#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <set>

#include "SampleImage.h"
#include "image/AirUnitTables.h"
#include "image/AircraftTables.h"
#include "image/DateWeatherBlock.h"
#include "image/IndustryTables.h"
#include "image/TargetTables.h"
#include "support/TempImage.h"

using namespace voska;

namespace {

struct Range {
    std::uint32_t offset;
    int low;
    int high;
};

// Every byte the editors write, with the range they write into it.
std::vector<Range> editableRanges() {
    std::vector<Range> r;
    static constexpr int AircraftHigh[AircraftStatsSize] = {255, 255, 250, 249, 249, 255, 100, 249, 8};
    for (int t = 1; t <= AircraftCount; ++t) {
        for (int b = 0; b < AircraftStatsSize; ++b) r.push_back({aircraftStat(t, b), 0, AircraftHigh[b]});
        r.push_back({AircraftReplRate.entry(t), 0, 249});
        r.push_back({AircraftReplPool.entry(t), 0, 249});
        r.push_back({AircraftArrival.entry(t), 0, 48});
    }
    static constexpr int UsLow[10] = {1, 0, 0, 0, 1, 0, 1, 1, 0, 0};
    static constexpr int UsHigh[10] = {17, 99, 9, 250, 4, 250, 250, 24, 250, 250};
    for (int n = 1; n <= UsAirUnitTable.count; ++n)
        for (int b = 0; b < 10; ++b) r.push_back({UsAirUnitTable.field(n, b), UsLow[b], UsHigh[b]});
    static constexpr int LwLow[10] = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    static constexpr int LwHigh[10] = {17, 100, 250, 250, 250, 250, 250, 24, 250, 250};
    for (int n = 1; n <= LuftwaffeUnitTable.count; ++n)
        for (int b = 0; b < 10; ++b) r.push_back({LuftwaffeUnitTable.field(n, b), LwLow[b], LwHigh[b]});
    for (int n = 1; n <= TargetCount; ++n)
        for (int b = 0; b <= targetField::LightFlak; ++b) {
            const bool slot = b >= targetField::Slot1 && b <= targetField::Slot3;
            r.push_back({TargetRecordTable.field(n, b), 0, slot ? 24 : 250});
        }
    for (int c = 0; c < IndustryCategoryCount; ++c) {
        r.push_back({IndustryDefenseRatings.entry(c), 0, 250});
        r.push_back({IndustryOptimumLevels.entry(c), 0, 250});
        r.push_back({IndustryRebuildRates.entry(c), 0, 250});
    }
    r.push_back({dateWeather::Year, 0, 50});
    r.push_back({dateWeather::Month, 1, 12});
    r.push_back({dateWeather::Day, 1, 31});
    for (auto o : {dateWeather::Unknown1, dateWeather::Unknown2, dateWeather::FuelReserve}) r.push_back({o, 0, 250});
    r.push_back({dateWeather::weather(1), 0, 250});
    for (int z = 2; z <= dateWeather::WeatherZones; ++z) r.push_back({dateWeather::weather(z), 0, 100});
    return r;
}

int runTool(const std::string& args) {
    const int status = std::system((std::string(VOSKA_SAMPLE_TOOL) + " " + args + " 2>/dev/null").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(SampleImage, EveryValueIsInsideWhatTheEditorsWrite) {
    const auto image = makeSampleImage();
    ASSERT_EQ(image.size(), 45121u);
    EXPECT_EQ(image, makeSampleImage());
    std::set<std::uint32_t> used;
    for (const Range& r : editableRanges()) {
        used.insert(r.offset);
        EXPECT_GE(image[r.offset], r.low) << r.offset;
        EXPECT_LE(image[r.offset], r.high) << r.offset;
    }
    // Names are real text; everything outside the tables is filler.
    for (int t = 1; t <= AircraftCount; ++t)
        for (std::uint32_t i = 0; i < AircraftNameWidth; ++i) used.insert(AircraftNameTable.entry(t) + i);
    for (int n = 1; n <= TargetCount; ++n)
        for (std::uint32_t i = 0; i < TargetNameTable.width; ++i) used.insert(TargetNameTable.entry(n) + i);
    for (std::uint32_t o = 0; o < image.size(); ++o) {
        if (!used.count(o)) {
            EXPECT_EQ(image[o], SampleFiller) << o;
        }
    }
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&image[AircraftNameTable.entry(1)]), 6), std::string("B-17F\0", 6));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&image[TargetNameTable.entry(2)]), 10), "Regensburg");
    EXPECT_EQ(image[dateWeather::Year], 43);
}

TEST(SampleImage, ToolRefusesToOverwriteWithoutForce) {
    const voska::test::TempImage existing(voska::test::Bytes{1, 2, 3});
    EXPECT_EQ(runTool(existing.path()), 1);
    EXPECT_EQ(existing.read(), (voska::test::Bytes{1, 2, 3}));
    EXPECT_EQ(runTool(existing.path() + " --force"), 0);
    EXPECT_EQ(existing.read(), makeSampleImage());
    EXPECT_EQ(runTool(existing.missingPath()), 0);
    EXPECT_EQ(runTool(existing.missingPath() + "/no/such/dir"), 1);
    EXPECT_EQ(runTool(""), 2);
}
