/*
 * Checks the tables that describe the image, without opening an image. Every field of every record
 * is laid over a map of the image's bytes and compared with a separate list of runs, so a wrong
 * offset, width or record count shows up at the byte concerned. The other tests cover looking up
 * kinds and fields by key, the limits applied to typed numbers, and the words for coded values.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "image/ImageModel.h"

using namespace voska;

namespace {

// The bytes the editors write, as the image's table of contents gives them
// (first and last byte of each run, records with their unused tail).
struct Run {
    // Both ends are inclusive, so a run holds last - first + 1 bytes.
    std::uint32_t first;
    std::uint32_t last;
    // Otherwise the length of one record, of which the first used bytes count. Target records are
    // 19 long with 17 used, so the last two bytes of each belong to no field.
    std::uint32_t stride = 0;  // 0: every byte of the run
    std::uint32_t used = 0;
};
// Bytes between the runs must belong to no field either, such as 43550 between the replacement
// pool and the replacement rate.
const std::vector<Run> WrittenRuns = {
    {37252, 38171},          // target names
    {38258, 38401},          // aircraft names
    {38634, 38645},          // industry optimum levels
    {38649, 40396, 19, 17},  // target records
    {40561, 41940, 12, 10},  // Luftwaffe unit records
    {42085, 43368, 12, 10},  // American air unit records
    {43526, 43549},          // aircraft replacement pool
    {43551, 43574},          // aircraft replacement rate
    {43576, 43599},          // aircraft arrival
    {43609, 43824},          // aircraft statistics
    {45075, 45080},          // date, unknowns, fuel
    {45081, 45092},          // industry defense ratings
    {45095, 45106},          // industry rebuild rates
    {45115, 45120},          // cloud cover
};

std::vector<bool> listedBytes() {
    std::vector<bool> bytes(static_cast<std::size_t>(ImageSize), false);
    for (const Run& run : WrittenRuns) {
        for (std::uint32_t i = run.first; i <= run.last; ++i) {
            // Stride 0 is tested first, which also keeps the remainder from dividing by zero. In
            // the target records 38665 is 16 into the record and listed, 38666 is 17 into it and
            // not, and 38668 begins the next record.
            if (run.stride == 0 || (i - run.first) % run.stride < run.used) bytes.at(i) = true;
        }
    }
    return bytes;
}

}  // namespace

TEST(ImageModel, TheFieldsCoverExactlyTheBytesTheEditorsWrite) {
    // The last weather zone's byte is the image's last.
    EXPECT_EQ(ImageSize, 45121);
    // Counts instead of flags, so that two fields sharing a byte show as 2, just as a forgotten
    // byte shows as 0.
    std::vector<int> owners(static_cast<std::size_t>(ImageSize), 0);
    for (const RecordKind* kind : ImageKinds) {
        // Records are numbered from 1, and count itself is the last valid number.
        for (int record = 1; record <= kind->count; ++record) {
            for (const Field& field : kind->fields) {
                // at() throws if a field reaches past the image, where plain indexing would write
                // outside the vector.
                for (std::uint32_t i = 0; i < field.width; ++i) ++owners.at(field.offset(record) + i);
            }
        }
    }
    const std::vector<bool> listed = listedBytes();
    for (std::size_t offset = 0; offset < owners.size(); ++offset) {
        EXPECT_EQ(owners[offset], listed[offset] ? 1 : 0) << "byte " << offset;
    }
}

TEST(ImageModel, KeysAreLowerCaseAndUniqueWithinTheirKind) {
    std::set<std::string> kinds;
    for (const RecordKind* kind : ImageKinds) {
        // insert() reports false in second when the key is already there, which is how a duplicate
        // is found.
        EXPECT_TRUE(kinds.insert(std::string(kind->key)).second) << kind->key;
        std::set<std::string> keys;
        for (const Field& field : kind->fields) {
            EXPECT_TRUE(keys.insert(std::string(field.key)).second) << kind->key << "." << field.key;
            for (char c : field.key) EXPECT_TRUE(std::islower(c) || std::isdigit(c) || c == '_') << field.key;
            EXPECT_FALSE(field.about.empty()) << field.key;
            // A name has no numeric range to check. The limits of a number have to fit an unsigned
            // byte and must not be reversed.
            if (!field.isName()) {
                EXPECT_GE(field.range.low, 0) << field.key;
                EXPECT_LE(field.range.high, 255) << field.key;
                EXPECT_LE(field.range.low, field.range.high) << field.key;
            }
        }
        // The lookup must return the very entry of the table, not merely one that looks alike, so
        // pointers are compared.
        EXPECT_EQ(findKind(kind->key), kind);
    }
    EXPECT_EQ(findKind("aircrafts"), nullptr);
    EXPECT_EQ(findField(AircraftKind, "speed"), &AircraftKind.field("speed"));
    // Keys match by exact case, and an unknown key gives a null pointer.
    EXPECT_EQ(findField(AircraftKind, "Speed"), nullptr);
}

// A typed number outside the range becomes the nearer limit. The limits belong to the field and
// differ between similar ones: morale 0 becomes 1 for an American unit but stays 0 for a Luftwaffe
// unit, and 150 is kept in weather_1 but cut to 100 in weather_2. The last case needs the clamp to
// work on the full long long, since the low 32 bits of 1 << 40 are zero and would not give 99.
TEST(ImageModel, RangesAreTheEditorsClamps) {
    struct Case {
        const Field* field;
        long long typed;
        int stored;
    };
    const std::vector<Case> cases = {
        {&AircraftKind.field("class"), 9, 8},        {&AircraftKind.field("ceiling"), 500, 100},
        {&AircraftKind.field("cannon"), 300, 255},   {&AircraftKind.field("cannon"), -5, 0},
        {&UsAirUnitKind.field("base"), 5, 4},           {&UsAirUnitKind.field("base"), 0, 1},
        {&UsAirUnitKind.field("morale"), 0, 1},         {&LuftwaffeUnitKind.field("morale"), 0, 0},
        {&UsAirUnitKind.field("aircraft_type"), 0, 1},   {&LuftwaffeUnitKind.field("aircraft_type"), 0, 0},
        {&LuftwaffeUnitKind.field("geschwader"), 101, 100}, {&TargetKind.field("aircraft_slot_2"), 25, 24},
        {&DateWeatherKind.field("year"), 1943, 50},  {&DateWeatherKind.field("month"), 0, 1},
        {&DateWeatherKind.field("weather_1"), 150, 150}, {&DateWeatherKind.field("weather_2"), 150, 100},
        {&DefenseRatingFields[0], 300, 250},  {&UsAirUnitKind.field("tens"), 1LL << 40, 99},
    };
    for (const Case& c : cases) EXPECT_EQ(c.field->range.clamp(c.typed), c.stored) << c.field->key << " " << c.typed;
}

// A value without a meaning gives an empty text. Arrival months count on from January 1944, at 13
// for aircraft and 213 for units: 14 is Feb 1944, 36 is Dec 1945 and 248 is Dec 1946. The twelve
// months after that have no year, so 49 is January and 250 is February. Zero is the scenario's
// start in both codes, but a unit's 200 means nothing.
TEST(ImageModel, CodedValuesInWords) {
    struct Case {
        FieldCode code;
        int value;
        std::string meaning;
    };
    const std::vector<Case> cases = {
        {FieldCode::UnitType, 1, "BG"},           {FieldCode::UnitType, 4, "JGr"},
        {FieldCode::UnitType, 17, "BJG"},         {FieldCode::UnitType, 0, ""},
        {FieldCode::UnitType, 18, ""},            {FieldCode::Base, 1, "England"},
        {FieldCode::Base, 4, "Libya"},            {FieldCode::Base, 5, ""},
        {FieldCode::UnitArrival, 0, "Scenario Start"}, {FieldCode::UnitArrival, 213, "Jan 1944"},
        {FieldCode::UnitArrival, 248, "Dec 1946"}, {FieldCode::UnitArrival, 150, ""},
        {FieldCode::UnitArrival, 200, ""},        {FieldCode::UnitArrival, 250, "Feb, no year"},
        {FieldCode::AircraftArrival, 0, "Scenario Start"}, {FieldCode::AircraftArrival, 14, "Feb 1944"},
        {FieldCode::AircraftArrival, 36, "Dec 1945"}, {FieldCode::AircraftArrival, 49, "Jan, no year"},
        {FieldCode::AircraftArrival, 133, ""},    {FieldCode::None, 3, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(codeMeaning(c.code, c.value), c.meaning) << c.value;
}
