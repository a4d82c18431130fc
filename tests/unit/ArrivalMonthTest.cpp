#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "image/ArrivalMonth.h"

using namespace voska;

namespace {

struct DecodeCase {
    int code;
    std::optional<int> year;
    int month;
};

const std::vector<DecodeCase> DecodeCases = {
    // The start of the scenario, and the codes that name no month.
    {0, 1943, 0},
    {1, 1942, 0},
    {150, 1942, 0},
    {199, 1942, 0},
    {200, 1943, 0},
    // One code per month from January 1943 to December 1946.
    {201, 1943, 1},
    {202, 1943, 2},
    {212, 1943, 12},
    {213, 1944, 1},
    {214, 1944, 2},  // aircraft code 14
    {224, 1944, 12},
    {225, 1945, 1},
    {236, 1945, 12},  // aircraft code 36
    {237, 1946, 1},
    {248, 1946, 12},
    // Past the calendar: no year, and the month reduced at most once per step.
    {249, std::nullopt, 1},
    {250, std::nullopt, 2},
    {255, std::nullopt, 7},
    {332, std::nullopt, 12},
    {333, std::nullopt, 13},  // aircraft code 133
    {449, std::nullopt, 129},  // aircraft code 249, the largest the editor writes
    {455, std::nullopt, 135},  // aircraft code 255
};

}  // namespace

TEST(ArrivalMonth, DecodesYearAndMonth) {
    for (const DecodeCase& c : DecodeCases) {
        EXPECT_EQ(decodeArrivalMonth(c.code), (ArrivalMonth{c.year, c.month})) << "code " << c.code;
    }
}

TEST(ArrivalMonth, AircraftCodesAreUnitCodesLessTwoHundred) {
    EXPECT_EQ(AircraftArrivalBias, 200);
    // Every aircraft code 1-48 names the month of unit code + 200, 12 to a year.
    for (int code = 1; code <= 48; ++code) {
        const ArrivalMonth month = decodeArrivalMonth(code + AircraftArrivalBias);
        EXPECT_EQ(month.year, 1943 + (code - 1) / 12) << code;
        EXPECT_EQ(month.month, (code - 1) % 12 + 1) << code;
    }
}
