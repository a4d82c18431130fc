#include "SampleImage.h"

#include <array>
#include <string_view>

#include "image/AirUnitTables.h"
#include "image/AircraftTables.h"
#include "image/DateWeatherBlock.h"
#include "image/ImageSize.h"
#include "image/IndustryTables.h"
#include "image/TargetTables.h"

namespace voska {

namespace {

struct Aircraft {
    std::string_view name;
    // cannon, manoeuvre, durability, load, speed/2, fuel*2, ceiling, climb/2, class
    std::array<std::uint8_t, AircraftStatsSize> stats;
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
    std::uint8_t next(int low, int high) {
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<std::uint8_t>(low + static_cast<int>((state_ >> 16) % static_cast<unsigned>(high - low + 1)));
    }

private:
    std::uint32_t state_ = 1943;
};

void put(std::vector<std::uint8_t>& image, std::uint32_t offset, std::uint8_t value) { image.at(offset) = value; }

void putName(std::vector<std::uint8_t>& image, std::uint32_t offset, std::size_t width, std::string_view name) {
    // As the editors write names: a full-width name has no NUL.
    const std::size_t length = name.size() < width ? name.size() : width;
    for (std::size_t i = 0; i < length; ++i) put(image, offset + static_cast<std::uint32_t>(i), static_cast<std::uint8_t>(name[i]));
    if (length < width) put(image, offset + static_cast<std::uint32_t>(length), 0);
}

void aircraft(std::vector<std::uint8_t>& image) {
    for (int t = 1; t <= AircraftCount; ++t) {
        const Aircraft& a = AircraftTypes[static_cast<std::size_t>(t - 1)];
        putName(image, AircraftNameTable.entry(t), AircraftNameWidth, a.name);
        for (int b = 0; b < AircraftStatsSize; ++b) put(image, aircraftStat(t, b), a.stats[static_cast<std::size_t>(b)]);
        put(image, AircraftReplRate.entry(t), a.replRate);
        put(image, AircraftReplPool.entry(t), a.replPool);
        put(image, AircraftArrival.entry(t), a.arrival);
    }
}

std::uint8_t unitArrival(Values& values) {
    // Most units are there from the start; the others arrive in 1943-1945.
    return values.next(0, 3) == 0 ? values.next(201, 236) : 0;
}

void usGroups(std::vector<std::uint8_t>& image, Values& values) {
    for (int n = 1; n <= UsAirUnitTable.count; ++n) {
        // Bomb groups 91-390 and fighter groups 4-479, in the order of their numbers.
        const bool bombers = n <= 70;
        const UsGroup g = bombers
            ? UsGroup{1, static_cast<unsigned>(91 + 4 * (n - 1)), static_cast<std::uint8_t>(n <= 50 ? 1 : 2 + n % 3),
                      static_cast<std::uint8_t>(1 + n % 5)}
            : UsGroup{2, static_cast<unsigned>(4 + 13 * (n - 71)), static_cast<std::uint8_t>(n <= 95 ? 1 : 2),
                      static_cast<std::uint8_t>(6 + n % 7)};
        put(image, UsAirUnitTable.field(n, usUnit::Type), g.type);
        put(image, UsAirUnitTable.field(n, usUnit::Tens), static_cast<std::uint8_t>(g.group / 10));
        put(image, UsAirUnitTable.field(n, usUnit::Ones), static_cast<std::uint8_t>(g.group % 10));
        put(image, UsAirUnitTable.field(n, usUnit::Operational), values.next(bombers ? 18 : 30, bombers ? 40 : 75));
        put(image, UsAirUnitTable.field(n, usUnit::Base), g.base);
        put(image, UsAirUnitTable.field(n, usUnit::Experience), values.next(20, 120));
        put(image, UsAirUnitTable.field(n, usUnit::Morale), values.next(60, 200));
        put(image, UsAirUnitTable.field(n, usUnit::AircraftType), g.aircraft);
        put(image, UsAirUnitTable.field(n, usUnit::ArrivalMonth), unitArrival(values));
        put(image, UsAirUnitTable.field(n, usUnit::NonOperational), values.next(0, 12));
    }
}

void luftwaffeUnits(std::vector<std::uint8_t>& image, Values& values) {
    static constexpr std::array<LwUnit, 8> Kinds = {{
        {3, 1, 1, 13}, {3, 2, 1, 14}, {9, 26, 1, 15}, {12, 1, 1, 17},
        {3, 11, 1, 13}, {9, 76, 1, 16}, {12, 3, 1, 18}, {10, 51, 1, 17},
    }};
    for (int n = 1; n <= LuftwaffeUnitTable.count; ++n) {
        const LwUnit& kind = Kinds[static_cast<std::size_t>((n - 1) / 15 % 8)];
        const auto geschwader = static_cast<std::uint8_t>(kind.geschwader + (n - 1) % 15 / 3);
        const auto gruppe = static_cast<std::uint8_t>(1 + (n - 1) % 3);
        put(image, LuftwaffeUnitTable.field(n, lwUnit::Type), kind.type);
        put(image, LuftwaffeUnitTable.field(n, lwUnit::Geschwader), geschwader);
        put(image, LuftwaffeUnitTable.field(n, lwUnit::Gruppe), gruppe);
        put(image, LuftwaffeUnitTable.field(n, lwUnit::Operational), values.next(15, 40));
        put(image, LuftwaffeUnitTable.field(n, lwUnit::Pilots), values.next(20, 45));
        put(image, LuftwaffeUnitTable.field(n, lwUnit::Experience), values.next(30, 160));
        put(image, LuftwaffeUnitTable.field(n, lwUnit::Morale), values.next(60, 220));
        put(image, LuftwaffeUnitTable.field(n, lwUnit::AircraftType), kind.aircraft);
        put(image, LuftwaffeUnitTable.field(n, lwUnit::ArrivalMonth), unitArrival(values));
        put(image, LuftwaffeUnitTable.field(n, lwUnit::NonOperational), values.next(0, 10));
    }
}

void targets(std::vector<std::uint8_t>& image, Values& values) {
    for (int n = 1; n <= TargetCount; ++n) {
        putName(image, TargetNameTable.entry(n), TargetNameTable.width, TargetNames[static_cast<std::size_t>(n - 1)]);
        // Each target holds one or two main industries and a little of the rest.
        const int main = (n - 1) % IndustryCategoryCount;
        for (int c = 0; c < IndustryCategoryCount; ++c) {
            const std::uint8_t value = c == main ? values.next(80, 250) : (values.next(0, 4) == 0 ? values.next(1, 40) : 0);
            put(image, TargetRecordTable.field(n, targetField::FirstIndustry + c), value);
        }
        put(image, TargetRecordTable.field(n, targetField::Slot1), values.next(13, 18));
        put(image, TargetRecordTable.field(n, targetField::Slot2), values.next(0, 2) == 0 ? 0 : values.next(13, 24));
        put(image, TargetRecordTable.field(n, targetField::Slot3), 0);
        put(image, TargetRecordTable.field(n, targetField::HeavyFlak), values.next(5, 120));
        put(image, TargetRecordTable.field(n, targetField::LightFlak), values.next(5, 80));
    }
}

void industry(std::vector<std::uint8_t>& image, Values& values) {
    for (int c = 0; c < IndustryCategoryCount; ++c) {
        put(image, IndustryDefenseRatings.entry(c), values.next(10, 90));
        put(image, IndustryOptimumLevels.entry(c), values.next(120, 250));
        put(image, IndustryRebuildRates.entry(c), values.next(2, 25));
    }
}

void dateAndWeather(std::vector<std::uint8_t>& image) {
    put(image, dateWeather::Year, 43);
    put(image, dateWeather::Month, 8);
    put(image, dateWeather::Day, 17);
    put(image, dateWeather::Unknown1, 3);
    put(image, dateWeather::Unknown2, 12);
    put(image, dateWeather::FuelReserve, 180);
    static constexpr std::array<std::uint8_t, dateWeather::WeatherZones> Cloud = {140, 60, 35, 80, 20, 50};
    for (int zone = 1; zone <= dateWeather::WeatherZones; ++zone) {
        put(image, dateWeather::weather(zone), Cloud[static_cast<std::size_t>(zone - 1)]);
    }
}

}  // namespace

std::vector<std::uint8_t> makeSampleImage() {
    std::vector<std::uint8_t> image(static_cast<std::size_t>(ImageSize), SampleFiller);
    Values values;
    aircraft(image);
    usGroups(image, values);
    luftwaffeUnits(image, values);
    targets(image, values);
    industry(image, values);
    dateAndWeather(image);
    return image;
}

}  // namespace voska
