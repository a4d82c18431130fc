/*
 * Renders one set of scenario values as a full HTML page of charts and sortable tables.
 * scenarioPage joins the sections in order, and each section reads the values afresh, so they
 * share no state beyond the values. A value that is not held travels as an empty optional and ends
 * as a dash, a note or a bar without a mark, rather than as 0. Records count from 1, and the kinds
 * with a single record are read as record 1. Arrivals are first counted by timeline and then
 * written from its result.
 */
#include "report/ScenarioReport.h"

#include <algorithm>
#include <array>
#include <vector>

#include "image/ArrivalMonth.h"
#include "image/Calendar.h"
#include "image/ImageModel.h"
#include "report/Charts.h"
#include "report/Columns.h"
#include "report/Held.h"
#include "report/Html.h"
#include "report/Page.h"
#include "scenario/ValueNotes.h"
#include "text/Cp437.h"
#include "text/Markup.h"

namespace voska::report {

namespace {

using html::number;

// Empty both when the slot is not held and when it holds a name, so callers can treat the two
// alike and std::get is reached only for a number.
std::optional<long long> numberAt(const ScenarioValues& values, const RecordKind& kind, int record,
                                  const Field& field) {
    const std::optional<FieldValue>& value = values.at(slotOf(kind, record, field));
    if (!value || isName(*value)) return std::nullopt;
    return std::get<long long>(*value);
}

// A name as text, "" when the values do not hold it.
std::string nameAt(const ScenarioValues& values, const RecordKind& kind, int record, const Field& field) {
    const std::optional<FieldValue>& value = values.at(slotOf(kind, record, field));
    if (!value || !isName(*value)) return {};
    return cp437ToUtf8(std::get<std::string>(*value));
}

// The tone of a value from 0 to 250 and more: light for little, dark for
// much, with the number in white where the tone is dark.
std::string heatStyle(long long value) {
    const long long share = std::min<long long>(std::max<long long>(value, 0), IndustryValueHighest);
    // Lightness falls from 97 to 35 in whole steps. With a highest of 250, a value of 125 gives 97
    // - 31 = 66 and black digits, while 174 gives 97 - 43 = 54, under the limit of 55, and white
    // ones. The product comes before the division, since the share divided first would round down
    // to 0 for values below the highest.
    const long long lightness = 97 - share * 62 / IndustryValueHighest;
    return "background:hsl(210,40%," + number(lightness) + "%);color:" + (lightness < 55 ? "#fff" : "#000");
}

// A cell of a field the values do not hold.
std::string absentCell() { return "<td class=\"absent\" title=\"" + std::string(NotHeld) + "\">&#8212;</td>"; }

// Above a table with cells the values do not hold.
std::string absentKey() { return "<p class=\"note\">&#8212; marks a field " + std::string(NotHeld) + ".</p>"; }

// A table, a chart or a section of which the values hold nothing.
std::string notHeldNote(std::string_view what) {
    return "<p class=\"note\">" + escapeMarkup(what) + ": " + std::string(NotHeld) + ".</p>";
}

// Makes one table cell. What the value is decides first: not held gives a dash and a name gives
// text, whatever the column asks; column.show chooses only among numbers. data-v carries the
// number the page's script sorts by, so a cell that shows words still sorts by its code.
std::string cell(const ScenarioValues& values, const RecordKind& kind, int record, const Column& column) {
    const Field& field = *column.field;
    const std::size_t slot = slotOf(kind, record, field);
    const std::optional<FieldValue>& value = values.at(slot);
    if (!value) return absentCell();
    if (isName(*value)) return "<td>" + escapeMarkup(cp437ToUtf8(std::get<std::string>(*value))) + "</td>";
    const long long v = std::get<long long>(*value);
    switch (column.show) {
    case Show::Number:
    case Show::Name:
        break;
    case Show::Meaning: {
        const std::string note = valueNote(values, slot, *value);
        // A code without a note falls back to the plain number after the switch.
        if (note.empty()) break;
        return "<td data-v=\"" + number(v) + "\">" + escapeMarkup(note) + " <span class=\"code\">" + number(v) + "</span></td>";
    }
    case Show::Group: {
        // The ones are read from the same record through the US units' field, so this way of
        // showing suits only that kind's tens column. Tens 10 and ones 0 give 100; with the ones
        // not held there is no group to show, even though the tens are held.
        const std::optional<long long> ones = numberAt(values, kind, record, UsAirUnitKind.field("ones"));
        if (!ones) return absentCell();
        const long long group = 10 * v + *ones;
        return "<td class=\"n\" data-v=\"" + number(group) + "\">" + number(group) + "</td>";
    }
    case Show::Heat:
        return "<td class=\"heat\" data-v=\"" + number(v) + "\" style=\"" + heatStyle(v) + "\">" + number(v) + "</td>";
    }
    return "<td class=\"n\" data-v=\"" + number(v) + "\">" + number(v) + "</td>";
}

// A heading may break after a slash ("Rail/", "Overlord") as after a
// space, so that a narrow page wraps it rather than widen its column.
std::string headingText(std::string_view heading) {
    std::string out;
    // The break tag is added after escaping, or it would be escaped itself.
    for (char c : escapeMarkup(heading)) out += c == '/' ? std::string("/<wbr>") : std::string(1, c);
    return out;
}

// Each heading holds a button because the sorting script binds its clicks to them. The first
// heading is for the column that the callers write themselves, ahead of the given headings.
std::string tableHead(std::string_view first, const std::vector<std::string_view>& headings) {
    std::string out = "<thead><tr><th scope=\"col\"><button type=\"button\">" + headingText(first) + "</button></th>";
    for (std::string_view heading : headings) {
        out += "<th scope=\"col\"><button type=\"button\">" + headingText(heading) + "</button></th>";
    }
    return out + "</tr></thead>";
}

// Every record of a kind, a row each, under its editor's labels; a dump
// that holds none of them gets a sentence, one that holds some a key to
// the cells it lacks.
std::string recordTable(const ScenarioValues& values, const RecordKind& kind, std::string_view id,
                        std::string_view caption) {
    if (!holdsAny(values, kind)) return notHeldNote(caption);
    std::string out;
    if (!holdsAll(values, kind)) out = absentKey();
    std::vector<std::string_view> headings;
    for (const Column& column : columnsOf(kind)) headings.push_back(column.heading);
    out += "<div class=\"scroll\"><table class=\"sortable\" id=\"" + std::string(id) + "\"><caption>" +
           escapeMarkup(caption) + "</caption>" + tableHead("No.", headings) + "<tbody>\n";
    for (int record = 1; record <= kind.count; ++record) {
        out += "<tr><td class=\"n\" data-v=\"" + number(record) + "\">" + number(record) + "</td>";
        // The cells follow the same columnsOf order as the headings above, with the record number
        // ahead of both.
        for (const Column& column : columnsOf(kind)) out += cell(values, kind, record, column);
        out += "</tr>\n";
    }
    return out + "</tbody></table></div>\n";
}

// A bar chart, or where no bar has a value, the sentence that says so.
std::string chart(std::string_view id, std::string_view title, const std::vector<charts::Bar>& bars) {
    // One held value is enough for a real chart; an empty list of bars counts as no values.
    const bool any = std::any_of(bars.begin(), bars.end(), [](const charts::Bar& bar) { return bar.value.has_value(); });
    return any ? charts::barChart(id, title, bars) : charts::noValues(id, title, "No values: " + std::string(NotHeld) + ".");
}

std::string dateText(const ScenarioValues& values) {
    // dateShown calls this only once the three parts are held, so the -1 is a fallback that its
    // path does not reach.
    const auto field = [&](const Field& f) { return numberAt(values, DateWeatherKind, 1, f).value_or(-1); };
    const long long year = field(DateWeatherKind.field("year"));
    const long long month = field(DateWeatherKind.field("month"));
    const long long day = field(DateWeatherKind.field("day"));
    // The check comes before MonthNames is indexed: month 8 reads entry 7, and a month of 0 would
    // read outside the array. Parts that form no date are printed as the stored numbers.
    if (year >= 0 && isCalendarDate(yearOfByte(year), month, day)) {
        return number(day) + " " + std::string(MonthNames[static_cast<std::size_t>(month - 1)]) + " " +
               number(yearOfByte(year));
    }
    return "year " + number(year) + ", month " + number(month) + ", day " + number(day) + " (no calendar date)";
}

// The date when the values hold all of it; else the parts held, each by
// its name, and the others as not held ("year 43, month 8, day not in this
// dump"), never a made-up value.
std::string dateShown(const ScenarioValues& values) {
    const std::array<std::pair<std::string_view, const Field*>, 3> parts = {{{"year", &DateWeatherKind.field("year")},
                                                                            {"month", &DateWeatherKind.field("month")},
                                                                            {"day", &DateWeatherKind.field("day")}}};
    std::string out;
    std::size_t held = 0;
    for (const auto& [name, field] : parts) {
        const std::optional<long long> v = numberAt(values, DateWeatherKind, 1, *field);
        held += v ? 1 : 0;
        out += (out.empty() ? "" : ", ") + std::string(name) + " " + (v ? number(*v) : std::string(NotHeld));
    }
    if (held == parts.size()) return dateText(values);
    return held == 0 ? std::string(NotHeld) : out;
}

std::string summary(const ScenarioValues& values) {
    const auto value = [&](std::string_view label, const Field& f) {
        const std::optional<long long> v = numberAt(values, DateWeatherKind, 1, f);
        return "<dt>" + escapeMarkup(label) + "</dt><dd>" +
               (v ? number(*v) : "<span class=\"note\">" + std::string(NotHeld) + "</span>") + "</dd>";
    };
    std::string out = "<section id=\"summary\"><h2>Summary</h2><dl class=\"summary\">";
    if (const std::size_t held = heldCount(values); held < values.size()) {
        out += "<dt>This dump</dt><dd>holds " + number(static_cast<long long>(held)) + " of the " +
               number(static_cast<long long>(values.size())) + " fields; what it does not hold is marked &#8220;" +
               std::string(NotHeld) + "&#8221;</dd>";
    }
    out += "<dt>Scenario date</dt><dd>" + escapeMarkup(dateShown(values)) + "</dd>";
    out += value("Fuel reserve", DateWeatherKind.field("fuel_reserve"));
    out += value("Unknown 1", DateWeatherKind.field("unknown_1"));
    out += value("Unknown 2", DateWeatherKind.field("unknown_2"));
    out += "<dt>Tables</dt><dd>" + number(AircraftKind.count) + " aircraft types, " +
           number(LuftwaffeUnitKind.count) + " Luftwaffe units, " + number(UsAirUnitKind.count) + " US air units, " +
           number(TargetKind.count) + " targets, " + number(IndustryCategoryCount) + " industry categories</dd></dl>";
    std::vector<charts::Bar> zones;
    for (int zone = 1; zone <= 6; ++zone) {
        // The key is built from the zone number and the result used without a test, so the kind
        // must keep its fields weather_1 to weather_6.
        const Field& field = *findField(DateWeatherKind, "weather_" + number(zone));
        const std::optional<long long> v = numberAt(values, DateWeatherKind, 1, field);
        zones.push_back({"Zone " + number(zone), v, field.range.high,
                         v ? number(*v) + " of " + number(field.range.high) : std::string(NotHeld)});
    }
    out += chart("weather", "Predicted cloud cover per weather zone", zones);
    return out + "</section>\n";
}

// The aircraft's ratings and replacements, each in a chart of its own.
std::string aircraftSection(const ScenarioValues& values) {
    // Keys of the fields to chart, in page order. Each must exist in AircraftKind, as findField's
    // result is used untested, and stand here once, as it also forms the id of its chart.
    static constexpr std::array<std::string_view, 10> Charted = {
        "cannon", "maneuver", "durability", "load", "speed", "fuel", "ceiling", "climb_rate",
        "replacement_rate", "replacement_pool"};
    std::string out = "<section id=\"aircraft\"><h2>Aircraft types</h2>";
    if (!holdsAny(values, AircraftKind)) return out + notHeldNote("The aircraft types") + "</section>\n";
    out += "<div class=\"charts\">";
    for (std::string_view key : Charted) {
        const Field& field = *findField(AircraftKind, key);
        std::vector<charts::Bar> bars;
        for (int t = 1; t <= AircraftKind.count; ++t) {
            std::string name = nameAt(values, AircraftKind, t, AircraftKind.field("name"));
            const std::optional<long long> v = numberAt(values, AircraftKind, t, field);
            // An empty text lets the chart write the value itself. The label starts with the
            // record number, so it still tells the bars apart when the name is not held.
            bars.push_back({number(t) + " " + name, v, field.range.high, v ? "" : std::string(NotHeld)});
        }
        const std::string title = std::string(labelOf(AircraftKind, field)) + " (of " + number(field.range.high) + ")";
        out += chart("aircraft-" + std::string(key), title, bars);
    }
    out += "</div>\n" + recordTable(values, AircraftKind, "aircraft-table", "The aircraft types");
    return out + "</section>\n";
}

// Months from January 1943 (0) to December 1946 (47).
constexpr int LastMonth = 47;

// Turns an arrival code into months since January 1943: June 1944 gives 1 * 12 + 6 - 1 = 17. A
// code that decodes to no year, to a month outside 1 to 12 or to an index outside 0 to LastMonth
// gives nothing, and timeline counts it as unnamed.
std::optional<int> monthIndex(int unitCode) {
    const ArrivalMonth month = decodeArrivalMonth(unitCode);
    if (!month.year || month.month < 1 || month.month > 12) return std::nullopt;
    const int index = (*month.year - 1943) * 12 + month.month - 1;
    if (index < 0 || index > LastMonth) return std::nullopt;
    return index;
}

// The kinds that arrive, each a series of the chart.
struct ArrivalSource {
    const RecordKind* kind;
    std::string_view name;   // the series' name
    std::string_view words;  // in a sentence
    std::string_view style;
    // Added to a code before monthIndex decodes it, to bring the aircraft's codes to the scale of
    // the units' codes; 0 for the units themselves.
    int bias;
};
// The order here is the order of the panels and of the vectors in Timeline, which arrivalsSection
// reads by this index. The styles are also written out in that section's legend, so a change here
// needs one there.
constexpr std::array<ArrivalSource, 3> ArrivalSources = {{
    {&AircraftKind, "Aircraft types", "aircraft types", "hatched", AircraftArrivalBias},
    {&UsAirUnitKind, "US air units", "US air units", "solid", 0},
    {&LuftwaffeUnitKind, "Luftwaffe units", "Luftwaffe units", "dotted", 0},
}};

// Arrivals per month after the scenario's start; what is there at the start
// (the code 0, and every month up to the start) and the codes that name no
// month are counted apart. Without the scenario's year and month the months
// count from January 1943, and the page says so; a kind whose arrivals the
// values do not hold has a series without counts, and one of which they hold
// some says how many they lack.
struct Timeline {
    int start = 0;
    bool startHeld = true;
    std::vector<std::string> columns;
    std::vector<charts::Series> series;
    std::vector<std::optional<int>> unnamed;  // none: the arrivals are not held
    std::vector<int> absent;                  // records whose arrival is not held
};

// Counts the arrivals of each kind into months. For each source, held or not, one entry goes into
// series, unnamed and absent, which keeps the three in step with ArrivalSources.
Timeline timeline(const ScenarioValues& values) {
    Timeline t;
    const std::optional<long long> year = numberAt(values, DateWeatherKind, 1, DateWeatherKind.field("year"));
    const std::optional<long long> month = numberAt(values, DateWeatherKind, 1, DateWeatherKind.field("month"));
    t.startHeld = year && month;
    if (t.startHeld && *month >= 1 && *month <= 12) {
        // August 1943 gives index 7. A start before 1943 becomes 0 and one after 1946 becomes 47,
        // the latter leaving no columns.
        t.start = std::clamp(static_cast<int>((yearOfByte(*year) - 1943) * 12 + *month - 1), 0, LastMonth);
    }
    // Columns begin with the month after the start, so column 0 stands for start + 1. With a start
    // of 7 there are 40 of them, months 8 to 47.
    for (int m = t.start + 1; m <= LastMonth; ++m) {
        const std::string label = std::string(MonthNames[static_cast<std::size_t>(m % 12)]) + " " + number(43 + m / 12);
        // Only January and July get a label, as their indexes divide by 6: month 18 reads
        // MonthNames[6] and 43 + 1 = 44. The others stay as empty strings, which keeps one entry
        // per column.
        t.columns.push_back(m % 6 == 0 ? label : "");
    }
    for (const ArrivalSource& source : ArrivalSources) {
        charts::Series series{std::string(source.name), std::string(source.style), std::vector<int>(t.columns.size(), 0)};
        int atStart = 0;
        int unnamed = 0;
        int absent = 0;
        const Field& field = *findField(*source.kind, "arrival_month");
        if (!holdsAny(values, *source.kind, &field)) {
            t.series.push_back({std::string(source.name), std::string(source.style), {}, std::string(NotHeld)});
            t.unnamed.push_back(std::nullopt);
            t.absent.push_back(source.kind->count);
            continue;
        }
        for (int record = 1; record <= source.kind->count; ++record) {
            const std::optional<long long> code = numberAt(values, *source.kind, record, field);
            if (!code) {
                ++absent;
                continue;
            }
            // Code 0 is tested before the bias is added, so it means the start for each kind; with
            // the bias added first, an aircraft's 0 could decode as something else.
            const std::optional<int> index =
                *code == 0 ? std::optional<int>(t.start) : monthIndex(static_cast<int>(*code) + source.bias);
            if (!index) {
                ++unnamed;
            } else if (*index <= t.start) {
                ++atStart;
            } else {
                // Stays inside counts: an index above the start is at most 47, so the position
                // ends at 47 - start - 1, the last column. Start 7 and index 17 give column 9.
                ++series.counts[static_cast<std::size_t>(*index - t.start - 1)];
            }
        }
        series.note = number(atStart) + " at the start";
        t.series.push_back(std::move(series));
        t.unnamed.push_back(unnamed);
        t.absent.push_back(absent);
    }
    return t;
}

std::string arrivalsSection(const ScenarioValues& values) {
    const Timeline t = timeline(values);
    constexpr std::string_view Title = "Aircraft types and air units arriving per month after the start, to December 1946";
    std::string out = "<section id=\"arrivals\"><h2>Arrivals</h2>";
    // An empty unnamed marks a kind as not held, so when no kind has a count there is nothing to
    // plot and the section ends with the reason.
    if (std::none_of(t.unnamed.begin(), t.unnamed.end(), [](const std::optional<int>& n) { return n.has_value(); })) {
        return out + charts::noValues("arrivals-chart", Title, "No arrival months: " + std::string(NotHeld) + ".") +
               "</section>\n";
    }
    if (!t.startHeld) {
        out += "<p class=\"note\">The scenario&#8217;s year and month are " + std::string(NotHeld) +
               ": the months count from January 1943.</p>";
    }
    out += charts::columnChart("arrivals-chart", Title, t.columns, t.series);
    out += "<p class=\"legend\"><span class=\"hatched\"></span> aircraft types &#160; <span class=\"solid\"></span> US "
           "air units &#160; <span class=\"dotted\"></span> Luftwaffe units</p>";
    std::string unnamed;
    for (std::size_t s = 0; s < ArrivalSources.size(); ++s) {
        const std::string what(ArrivalSources[s].words);
        unnamed += (s == 0 ? "" : ", ") +
                   (t.unnamed[s] ? number(*t.unnamed[s]) + " " + what : what + " " + std::string(NotHeld));
    }
    out += "<p>Arrival codes that name no month of 1943 to 1946: " + unnamed + ".</p>";
    // A kind held in part: the records it lacks are in no column.
    std::string lacking;
    for (std::size_t s = 0; s < ArrivalSources.size(); ++s) {
        // A kind not held at all is passed over, as the sentence before already says so; one that
        // lacks nothing adds no words.
        if (!t.unnamed[s] || t.absent[s] == 0) continue;
        lacking += (lacking.empty() ? "" : ", ") + number(t.absent[s]) + " " + std::string(ArrivalSources[s].words);
    }
    if (!lacking.empty()) out += "<p class=\"note\">Arrival months " + std::string(NotHeld) + ", so in no column: " + lacking + ".</p>";
    return out + "</section>\n";
}

std::string industrySection(const ScenarioValues& values) {
    const std::array<const RecordKind*, 3> tables = {&FactoryDefenseKind, &FactoryOptimumKind, &FactoryRebuildKind};
    const std::array<std::string_view, 3> ids = {"industry-defense", "industry-optimum", "industry-rebuild"};
    std::string out = "<section id=\"industry\"><h2>Industry</h2>";
    if (std::none_of(tables.begin(), tables.end(), [&](const RecordKind* t) { return holdsAny(values, *t); })) {
        return out + notHeldNote("The industry tables") + "</section>\n";
    }
    out += "<div class=\"charts\">";
    for (std::size_t t = 0; t < tables.size(); ++t) {
        std::vector<charts::Bar> bars;
        for (const Field& field : tables[t]->fields) {
            const std::optional<long long> v = numberAt(values, *tables[t], 1, field);
            bars.push_back({std::string(labelOf(*tables[t], field)), v, field.range.high, v ? "" : std::string(NotHeld)});
        }
        out += chart(ids[t], std::string(tables[t]->title) + " per category (of 250)", bars);
    }
    out += "</div>";
    if (!std::all_of(tables.begin(), tables.end(), [&](const RecordKind* t) { return holdsAll(values, *t); })) {
        out += absentKey();
    }
    // The headings follow the order of tables above, as each row takes its cells from them in
    // turn.
    out += "<table class=\"sortable\" id=\"industry-table\"><caption>The industry tables</caption>" +
           tableHead("Category", {"Defense Rating", "Optimum Level", "Rebuild Rate"}) + "<tbody>\n";
    // The index picks the category's name and the field in each table alike, so the three kinds
    // must list their fields in the order of IndustryCategory and have one for each.
    for (std::size_t c = 0; c < IndustryCategory.size(); ++c) {
        // Sorting by category uses its position, so it brings back this order rather than the
        // alphabet's.
        out += "<tr><td data-v=\"" + number(static_cast<long long>(c)) + "\">" + escapeMarkup(IndustryCategory[c]) + "</td>";
        for (const RecordKind* table : tables) {
            // A column made on the spot: cell does not read its heading, and show keeps its
            // default, the plain number.
            out += cell(values, *table, 1, Column{"", &table->fields[c]});
        }
        out += "</tr>\n";
    }
    return out + "</tbody></table></section>\n";
}

// Each link needs a section with the same id. The sections write their opening tag even when the
// values hold nothing for them, so the links keep their targets.
std::string contents() {
    return "<nav><a href=\"#summary\">Summary</a><a href=\"#aircraft\">Aircraft</a><a href=\"#arrivals\">Arrivals</a>"
           "<a href=\"#luftwaffe\">Luftwaffe units</a><a href=\"#us\">US air units</a><a href=\"#targets\">Targets</a>"
           "<a href=\"#industry\">Industry</a></nav>\n";
}

}  // namespace

std::string scenarioPage(const ScenarioValues& values, std::string_view imageName) {
    std::string out = pageStart({{"Scenario "}, {imageName, true}});
    out += contents();
    out += summary(values);
    out += aircraftSection(values);
    out += arrivalsSection(values);
    out += "<section id=\"luftwaffe\"><h2>Luftwaffe units</h2>" +
           recordTable(values, LuftwaffeUnitKind, "luftwaffe-table", "The Luftwaffe units") + "</section>\n";
    out += "<section id=\"us\"><h2>US air units</h2>" +
           recordTable(values, UsAirUnitKind, "us-table", "The US air units (groups)") + "</section>\n";
    out += "<section id=\"targets\"><h2>Targets</h2><p>The industry values are shaded: the darker, the more.</p>" +
           recordTable(values, TargetKind, "target-table", "The targets and their industry") + "</section>\n";
    out += industrySection(values);
    return out + pageEnd();
}

}  // namespace voska::report
