/*
 * Builds a complete scenario image in memory and returns its bytes. The image starts out as
 * filler, and one function after another writes its records through the field descriptions, so no
 * offsets appear here. Aircraft, target names, the date and the weather come from fixed tables,
 * the remaining values from simple formulas and a generator with a fixed seed. That one generator
 * is handed from function to function, so the order of the calls, and of the draws inside them,
 * decides the result: an added or moved draw changes the values drawn after it.
 */
#include "SampleImage.h"

#include <array>
#include <string>
#include <string_view>

#include "image/FieldAccess.h"
#include "image/ImageModel.h"
#include "image/MemoryImage.h"

namespace voska {

namespace {

// A row's place in AircraftTypes is its type number less one, and the unit and target records
// refer to aircraft by that number, so reordering the rows changes what they fly.
struct Aircraft {
    std::string_view name;
    // cannon, manoeuvre, durability, load, speed/2, fuel*2, ceiling, climb/2, class
    std::array<std::uint8_t, AircraftStatsTable.stride> stats;
    // Arrival months here count from 1 for January 1943, without the 200 that unit records add; 0
    // means there from the start. The P-51D's 17 is May 1944.
    std::uint8_t replRate, replPool, arrival;
};

// Types 1-12 are American and British, 13-24 German.
constexpr std::array<Aircraft, AircraftCount> AircraftTypes = {{
    {"B-17F", {12, 10, 220, 60, 140, 200, 37, 45, 1}, 40, 120, 0},
    {"B-17G", {14, 10, 230, 62, 140, 200, 36, 45, 1}, 45, 60, 9},
    {"B-24D", {10, 8, 200, 80, 150, 220, 28, 40, 1}, 40, 90, 0},
    {"B-24J", {12, 8, 210, 84, 150, 220, 28, 40, 1}, 40, 40, 13},
    {"B-26B", {8, 14, 150, 40, 142, 110, 22, 55, 2}, 30, 50, 0},
    {"P-38H", {40, 60, 90, 8, 205, 180, 44, 110, 3}, 25, 40, 0},
    {"P-38J", {42, 62, 92, 8, 207, 200, 44, 115, 3}, 25, 30, 11},
    {"P-47C", {48, 55, 110, 10, 210, 120, 42, 95, 4}, 30, 80, 0},
    {"P-47D", {50, 58, 115, 12, 214, 160, 42, 100, 4}, 30, 60, 7},
    {"P-51B", {38, 75, 70, 4, 220, 220, 42, 120, 4}, 28, 30, 12},
    {"P-51D", {44, 78, 72, 4, 219, 230, 42, 125, 4}, 28, 20, 17},
    {"Spit9", {36, 85, 60, 2, 204, 60, 43, 140, 5}, 20, 40, 0},
    {"Bf109G", {40, 70, 60, 2, 200, 50, 39, 130, 6}, 20, 150, 0},
    {"Fw190A", {60, 72, 80, 6, 204, 60, 35, 120, 6}, 22, 130, 0},
    {"Bf110G", {70, 30, 110, 10, 171, 90, 33, 70, 7}, 30, 70, 0},
    {"Me410A", {80, 28, 120, 12, 194, 110, 33, 75, 7}, 35, 40, 1},
    {"Ju88C", {75, 24, 140, 10, 166, 120, 31, 60, 7}, 35, 30, 0},
    {"Do217N", {65, 18, 150, 10, 160, 120, 29, 50, 8}, 35, 20, 3},
    {"He219A", {90, 30, 130, 0, 193, 100, 40, 80, 8}, 45, 10, 18},
    {"Fw190D", {64, 80, 82, 4, 213, 70, 39, 135, 6}, 24, 40, 21},
    {"Me262A", {110, 50, 90, 4, 270 / 2, 40, 38, 200, 6}, 60, 10, 27},
    {"Me163B", {60, 40, 40, 0, 249, 10, 40, 249, 6}, 70, 5, 29},
    {"Ta152H", {70, 85, 85, 0, 236, 80, 48, 140, 6}, 50, 5, 33},
    {"Ju88G", {80, 26, 145, 8, 170, 130, 31, 62, 8}, 35, 30, 16},
}};

// The position gives the record number less one. Too many names would not compile, but too few
// would leave empty names at the end. Longer names are cut to ten characters.
constexpr std::array<std::string_view, TargetCount> TargetNames = {
    "Schweinf.", "Regensburg", "Ploesti", "Hamm", "Wilhelmsh.", "Kiel", "Bremen", "Emden",
    "Hamburg", "Hannover", "Kassel", "Oschersleb", "Marienburg", "Anklam", "Gdynia", "Stuttgart",
    "Frankfurt", "Mannheim", "Ludwigshaf", "Leuna", "Merseburg", "Poelitz", "Zeitz", "Bohlen",
    "Magdeburg", "Leipzig", "Dessau", "Halle", "Berlin", "Brunswick", "Gotha", "Augsburg",
    "Munich", "Friedrichs", "Wiener N.", "Steyr", "Linz", "Vienna", "Budapest", "Gyor",
    "Brux", "Pilsen", "Ruhland", "Schwarzhei", "Misburg", "Gelsenkirc", "Castrop", "Dortmund",
    "Essen", "Duisburg", "Cologne", "Bonn", "Koblenz", "Saarbrucke", "Karlsruhe", "Heilbronn",
    "Nuremberg", "Bamberg", "Wurzburg", "Erfurt", "Jena", "Weimar", "Chemnitz", "Dresden",
    "Posen", "Stettin", "Rostock", "Warnemunde", "Lubeck", "Osnabruck", "Munster", "Bielefeld",
    "Paderborn", "Soest", "Siegen", "Giessen", "Hanau", "Aschaffenb", "Darmstadt", "Mainz",
    "Wiesbaden", "Trier", "Lorient", "St Nazaire", "La Pallice", "Brest", "Peenemunde", "Watten",
    "Wizernes", "Mimoyecque", "Antwerp", "Rotterdam",
};

// American groups: type (1 BG, 2 FG), group number, base, aircraft type.
struct UsGroup {
    std::uint8_t type;
    // Wider than a byte because group numbers pass 255; usGroups splits them over two fields.
    unsigned group;
    std::uint8_t base;
    std::uint8_t aircraft;
};

// German units: type, Geschwader, Gruppe, aircraft type.
struct LwUnit {
    std::uint8_t type;
    std::uint8_t geschwader;
    std::uint8_t gruppe;
    std::uint8_t aircraft;
};

// A small deterministic generator for the values that only need to be plausible.
class Values {
public:
    // Both bounds are included; low must not exceed high, and both must fit in a byte. The state
    // wraps at 32 bits, and the upper half is used because the low bits of such a generator repeat
    // quickly. From the seed 1943 the first draw has 14365 in its upper half, so next(18, 40)
    // gives 18 + 14365 % 23 = 31.
    std::uint8_t next(int low, int high) {
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<std::uint8_t>(low + static_cast<int>((state_ >> 16) % static_cast<unsigned>(high - low + 1)));
    }

private:
    std::uint32_t state_ = 1943;
};

// The value is widened so that it reaches writeField as a number, where putName passes a string.
// Records count from 1, and tables with a single record take 1.
void put(MemoryImage& image, const Field& field, int record, std::uint8_t value) {
    writeField(image, field, record, static_cast<long long>(value));
}

// As the editors write names: a full-width name has no NUL.
void putName(MemoryImage& image, const Field& field, int record, std::string_view name) {
    writeField(image, field, record, std::string(name));
}

void aircraft(MemoryImage& image) {
    constexpr const RecordKind& ac = AircraftKind;
    for (int t = 1; t <= ac.count; ++t) {
        const Aircraft& a = AircraftTypes[static_cast<std::size_t>(t - 1)];
        putName(image, ac.field("name"), t, a.name);
        for (const Field& field : ac.fields) {
            // Only the statistics table is filled by byte position, so the order of a row's stats
            // must be that of the table: byte 4 takes the halved speed. The at() call throws if a
            // field lies beyond the row. Fields of the other tables are written by name.
            if (field.table == AircraftStatsTable) put(image, field, t, a.stats.at(field.byte));
        }
        put(image, ac.field("replacement_rate"), t, a.replRate);
        put(image, ac.field("replacement_pool"), t, a.replPool);
        put(image, ac.field("arrival_month"), t, a.arrival);
    }
}

std::uint8_t unitArrival(Values& values) {
    // Most units are there from the start; the others arrive in 1943-1945.
    return values.next(0, 3) == 0 ? values.next(201, 236) : 0;
}

void usGroups(MemoryImage& image, Values& values) {
    constexpr const RecordKind& us = UsAirUnitKind;
    for (int n = 1; n <= us.count; ++n) {
        // Bomb groups 91-390 and fighter groups 4-479, in the order of their numbers.
        const bool bombers = n <= 70;
        // Record 1 is group 91 and record 70 is 91 + 4 * 69 = 367; record 71 starts the fighters
        // at group 4, and 72 is 17. The remainders keep bombers on aircraft types 1 to 5 and
        // fighters on 6 to 12, which match the order of AircraftTypes.
        const UsGroup g = bombers
            ? UsGroup{1, static_cast<unsigned>(91 + 4 * (n - 1)), static_cast<std::uint8_t>(n <= 50 ? 1 : 2 + n % 3),
                      static_cast<std::uint8_t>(1 + n % 5)}
            : UsGroup{2, static_cast<unsigned>(4 + 13 * (n - 71)), static_cast<std::uint8_t>(n <= 95 ? 1 : 2),
                      static_cast<std::uint8_t>(6 + n % 7)};
        put(image, us.field("type"), n, g.type);
        // "tens" is the whole number of tens, not one digit: group 367 is stored as 36 and 7.
        put(image, us.field("tens"), n, static_cast<std::uint8_t>(g.group / 10));
        put(image, us.field("ones"), n, static_cast<std::uint8_t>(g.group % 10));
        put(image, us.field("operational"), n, values.next(bombers ? 18 : 30, bombers ? 40 : 75));
        put(image, us.field("base"), n, g.base);
        put(image, us.field("experience"), n, values.next(20, 120));
        put(image, us.field("morale"), n, values.next(60, 200));
        put(image, us.field("aircraft_type"), n, g.aircraft);
        put(image, us.field("arrival_month"), n, unitArrival(values));
        put(image, us.field("non_operational"), n, values.next(0, 12));
    }
}

void luftwaffeUnits(MemoryImage& image, Values& values) {
    constexpr const RecordKind& lw = LuftwaffeUnitKind;
    static constexpr std::array<LwUnit, 8> Kinds = {{
        {3, 1, 1, 13}, {3, 2, 1, 14}, {9, 26, 1, 15}, {12, 1, 1, 17},
        {3, 11, 1, 13}, {9, 76, 1, 16}, {12, 3, 1, 18}, {10, 51, 1, 17},
    }};
    // Units come in blocks of 15 that share a row of Kinds, each block being five Geschwader of
    // three Gruppen. For n = 20, 19 / 15 picks row 1, the Geschwader is 2 + 4 / 3 = 3 and the
    // Gruppe 1 + 19 % 3 = 2. After 120 units the rows start over.
    for (int n = 1; n <= lw.count; ++n) {
        const LwUnit& kind = Kinds[static_cast<std::size_t>((n - 1) / 15 % 8)];
        const auto geschwader = static_cast<std::uint8_t>(kind.geschwader + (n - 1) % 15 / 3);
        const auto gruppe = static_cast<std::uint8_t>(1 + (n - 1) % 3);
        put(image, lw.field("type"), n, kind.type);
        put(image, lw.field("geschwader"), n, geschwader);
        put(image, lw.field("gruppe"), n, gruppe);
        put(image, lw.field("operational"), n, values.next(15, 40));
        put(image, lw.field("pilots"), n, values.next(20, 45));
        put(image, lw.field("experience"), n, values.next(30, 160));
        put(image, lw.field("morale"), n, values.next(60, 220));
        put(image, lw.field("aircraft_type"), n, kind.aircraft);
        put(image, lw.field("arrival_month"), n, unitArrival(values));
        put(image, lw.field("non_operational"), n, values.next(0, 10));
    }
}

void targets(MemoryImage& image, Values& values) {
    constexpr const RecordKind& tg = TargetKind;
    for (int n = 1; n <= tg.count; ++n) {
        putName(image, tg.field("name"), n, TargetNames[static_cast<std::size_t>(n - 1)]);
        // Each target holds one or two main industries and a little of the rest.
        const int main = (n - 1) % IndustryCategoryCount;
        for (const Field& field : tg.fields) {
            // The first bytes of a target record are its industries, so the byte position doubles
            // as the category number. Names, aircraft slots and flak are written by name outside
            // this loop.
            if (field.table != TargetRecordTable || field.byte >= IndustryCategory.size()) continue;
            // The main category moves on by one with each target: target 1 has category 0, target
            // 2 category 1, and so on round again.
            const bool isMain = static_cast<int>(field.byte) == main;
            // The main category gets 80 to 250. Each other one has one chance in five of a value
            // from 1 to 40 and is otherwise 0.
            put(image, field, n, isMain ? values.next(80, 250) : (values.next(0, 4) == 0 ? values.next(1, 40) : 0));
        }
        // Types 13 to 24 are the German aircraft, so the slots draw from that range. The second
        // slot is empty, 0, about one time in three, and the third always.
        put(image, tg.field("aircraft_slot_1"), n, values.next(13, 18));
        put(image, tg.field("aircraft_slot_2"), n, values.next(0, 2) == 0 ? 0 : values.next(13, 24));
        put(image, tg.field("aircraft_slot_3"), n, 0);
        put(image, tg.field("heavy_flak"), n, values.next(5, 120));
        put(image, tg.field("light_flak"), n, values.next(5, 80));
    }
}

void industry(MemoryImage& image, Values& values) {
    // The three field lists run parallel to the categories, so one index serves them all. Each
    // category takes its three draws before the next one starts.
    for (std::size_t c = 0; c < IndustryCategory.size(); ++c) {
        put(image, DefenseRatingFields[c], 1, values.next(10, 90));
        put(image, OptimumLevelFields[c], 1, values.next(120, 250));
        put(image, RebuildRateFields[c], 1, values.next(2, 25));
    }
}

// The year, month, day, two unknown values, the fuel reserve and the cloud
// cover of zones 1 to 6, in the block's order.
void dateAndWeather(MemoryImage& image) {
    // The first three values are 17 August 1943. The local name hides the generator class inside
    // this function, which draws nothing.
    static constexpr std::array<std::uint8_t, 12> Values = {43, 8, 17, 3, 12, 180, 140, 60, 35, 80, 20, 50};
    // The loop indexes the field list by the length of this array, so the build stops if the two
    // ever differ in length.
    static_assert(Values.size() == DateWeatherFields.size());
    for (std::size_t i = 0; i < Values.size(); ++i) put(image, DateWeatherFields[i], 1, Values[i]);
}

}  // namespace

std::vector<std::uint8_t> makeSampleImage() {
    // The whole image is filled first, so bytes that no function writes have a known value.
    MemoryImage image(std::string(static_cast<std::size_t>(ImageSize), static_cast<char>(SampleFiller)));
    // A new generator for each call makes every call return the same bytes.
    Values values;
    aircraft(image);
    usGroups(image, values);
    luftwaffeUnits(image, values);
    targets(image, values);
    industry(image, values);
    dateAndWeather(image);
    return std::vector<std::uint8_t>(image.bytes().begin(), image.bytes().end());
}

}  // namespace voska
