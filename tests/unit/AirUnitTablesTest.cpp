/*
 * Checks where the fields of the two air unit tables lie in the image, and how their codes turn
 * into text. Offsets are looked up by record kind and field key and compared with absolute byte
 * positions, while the code conversions are called directly with known, zero and out-of-range
 * values.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "image/AirUnitTables.h"
#include "image/ImageModel.h"

using namespace voska;

namespace {

struct PositionCase {
    const RecordKind& kind;
    std::string_view key;
    int unit;
    std::uint32_t offset;
};

}  // namespace

// Units count from 1 and records are 12 bytes long. US unit 107 therefore has its type at 42085 +
// 106 * 12 = 43357, and non_operational lies 9 bytes further on, at 43366.
TEST(AirUnitTables, FieldPositionsAtBothEndsOfBothTables) {
    const std::vector<PositionCase> cases = {
        {UsAirUnitKind, "type", 1, 42085},
        {UsAirUnitKind, "non_operational", 1, 42094},
        {UsAirUnitKind, "type", 2, 42097},
        {UsAirUnitKind, "type", 107, 43357},
        {UsAirUnitKind, "base", 107, 43361},
        {UsAirUnitKind, "non_operational", 107, 43366},
        {LuftwaffeUnitKind, "type", 1, 40561},
        {LuftwaffeUnitKind, "geschwader", 1, 40562},
        {LuftwaffeUnitKind, "gruppe", 1, 40563},
        {LuftwaffeUnitKind, "non_operational", 3, 40594},
        {LuftwaffeUnitKind, "non_operational", 40, 41038},
        {LuftwaffeUnitKind, "type", 115, 41929},
        {LuftwaffeUnitKind, "non_operational", 115, 41938},
    };
    for (const PositionCase& c : cases) {
        const Field* field = findField(c.kind, c.key);
        // Stops here on an unknown key, since the next line dereferences the pointer.
        ASSERT_NE(field, nullptr) << c.key;
        EXPECT_EQ(field->offset(c.unit), c.offset) << c.kind.key << " " << c.unit << " " << c.key;
    }
    EXPECT_EQ(UsAirUnitKind.count, 107);
    EXPECT_EQ(LuftwaffeUnitKind.count, 115);
    // The last record's bytes 10 and 11 end each table where the next region begins.
    EXPECT_EQ(LuftwaffeUnitTable.end(), 41941u);
    EXPECT_EQ(UsAirUnitTable.end(), 43369u);
}

// Code 0 gives empty text, while a code past 17 shows as its number. unitTypeName gives an empty
// string for both.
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

// An unknown base code gives an empty name, with no fallback to the number.
TEST(AirUnitTables, BaseNamesAndGroupNumbers) {
    const std::vector<std::pair<int, std::string>> bases = {
        {0, ""}, {1, "England"}, {2, "Italy"}, {3, "Tunisia"}, {4, "Libya"}, {5, ""}, {255, ""},
    };
    for (const auto& [code, name] : bases) EXPECT_EQ(baseName(code), name) << "code " << code;

    EXPECT_EQ(groupNumber(9, 1), 91u);
    EXPECT_EQ(groupNumber(0, 7), 7u);
    EXPECT_EQ(groupNumber(45, 7), 457u);
    // The second value is added whole even above 9: 255 * 10 + 255 = 2805.
    EXPECT_EQ(groupNumber(255, 255), 2805u);
}
