#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/AirUnitTables.h"

using namespace voska;

namespace {

struct PositionCase {
    AirUnitTable table;
    int unit;
    int byte;
    std::uint32_t offset;
};

}  // namespace

TEST(AirUnitTables, FieldPositionsAtBothEndsOfBothTables) {
    const std::vector<PositionCase> cases = {
        {UsAirUnitTable, 1, usUnit::Type, 42085},
        {UsAirUnitTable, 1, usUnit::NonOperational, 42094},
        {UsAirUnitTable, 2, usUnit::Type, 42097},
        {UsAirUnitTable, 107, usUnit::Type, 43357},
        {UsAirUnitTable, 107, usUnit::Base, 43361},
        {UsAirUnitTable, 107, usUnit::NonOperational, 43366},
        {LuftwaffeUnitTable, 1, lwUnit::Type, 40561},
        {LuftwaffeUnitTable, 1, lwUnit::Geschwader, 40562},
        {LuftwaffeUnitTable, 1, lwUnit::Gruppe, 40563},
        {LuftwaffeUnitTable, 3, lwUnit::NonOperational, 40594},
        {LuftwaffeUnitTable, 40, lwUnit::NonOperational, 41038},
        {LuftwaffeUnitTable, 115, lwUnit::Type, 41929},
        {LuftwaffeUnitTable, 115, lwUnit::NonOperational, 41938},
    };
    for (const PositionCase& c : cases) {
        EXPECT_EQ(c.table.field(c.unit, c.byte), c.offset) << "unit " << c.unit << " byte " << c.byte;
    }
    EXPECT_EQ(UsAirUnitTable.count, 107);
    EXPECT_EQ(LuftwaffeUnitTable.count, 115);
    // The last record's bytes 10 and 11 end each table where the next region begins.
    EXPECT_EQ(LuftwaffeUnitTable.field(115, 11), 41940u);
    EXPECT_EQ(UsAirUnitTable.field(107, 11), 43368u);
}

TEST(AirUnitTables, TypeCodesShowTheirAbbreviationOrTheCodeItself) {
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "BG"},  {2, "FG"},   {3, "JG"},   {4, "JGr"},  {5, "SG"},   {6, "SKG"},  {7, "KGJ"},
        {8, "EJG"}, {9, "ZG"},   {10, "KG"},  {11, "JV"},  {12, "NJG"}, {13, "EKG"}, {14, "IJG"},
        {15, "RJG"}, {16, "HJG"}, {17, "BJG"}, {0, ""},     {18, "18"},  {255, "255"},
    };
    for (const auto& [code, text] : cases) EXPECT_EQ(unitTypeText(code), text) << "code " << code;
    EXPECT_EQ(unitTypeName(0), "");
    EXPECT_EQ(unitTypeName(18), "");
}

TEST(AirUnitTables, BaseNamesAndGroupNumbers) {
    const std::vector<std::pair<int, std::string>> bases = {
        {0, ""}, {1, "England"}, {2, "Italy"}, {3, "Tunisia"}, {4, "Libya"}, {5, ""}, {255, ""},
    };
    for (const auto& [code, name] : bases) EXPECT_EQ(baseName(code), name) << "code " << code;

    EXPECT_EQ(groupNumber(9, 1), 91u);
    EXPECT_EQ(groupNumber(0, 7), 7u);
    EXPECT_EQ(groupNumber(45, 7), 457u);
    EXPECT_EQ(groupNumber(255, 255), 2805u);
}
