/*
 * Finds stored numbers that the editors would not store or that name no date, and words each as a
 * line led by the field's path. The test of one field works on a set of values rather than on an
 * image, so planApply can run it on changes not yet written, while checkImage runs it over what an
 * image holds. An empty string means nothing to report throughout, and callers test for that
 * before listing a finding.
 */
#include "scenario/Check.h"

#include <cstdint>

#include "image/ArrivalMonth.h"
#include "image/Calendar.h"
#include "image/ImageModel.h"
#include "scenario/ImageValues.h"
#include "text/Cp437.h"
#include "scenario/TextForms.h"
#include "scenario/ValueNotes.h"

namespace voska {

namespace {

std::string rangeText(const FieldRange& range) {
    return std::to_string(range.low) + " to " + std::to_string(range.high);
}

// Why an arrival code the editors store names no month of the calendar:
// empty when it names one.
std::string arrivalProblem(const Field& field, long long value) {
    const bool aircraft = field.code == FieldCode::AircraftArrival;
    // The bias brings an aircraft's code onto the scale decodeArrivalMonth reads for units. Zero
    // is left out of it so that the scenario start still tests as 0 below.
    const int code = static_cast<int>(value) + (aircraft && value != 0 ? AircraftArrivalBias : 0);
    if (code == 0) return {};
    const ArrivalMonth month = decodeArrivalMonth(code);
    if (month.year && month.month >= 1 && month.month <= 12) return {};
    const std::string meaning = arrivalMonthText(code);
    return (meaning.empty() ? "no month" : meaning) + "; the codes that name a month are 0 (the scenario start) and " +
           (aircraft ? "1 to 48" : "201 to 248");
}

constexpr const Field& DayField = DateWeatherKind.field("day");

std::size_t dateSlot(const Field& field) { return slotOf(DateWeatherKind, 1, field); }

// Why the scenario's day is no day of the calendar, its year byte yy being
// 19yy: empty when it is one, when the month is no month, or when the
// values lack the month or the year.
std::string dayProblem(const ScenarioValues& values, long long day) {
    const auto number = [&](const Field& field) -> std::optional<long long> {
        const std::optional<FieldValue>& value = values.at(dateSlot(field));
        if (!value || isName(*value)) return std::nullopt;
        return std::get<long long>(*value);
    };
    const std::optional<long long> month = number(DateWeatherKind.field("month"));
    const std::optional<long long> yearByte = number(DateWeatherKind.field("year"));
    if (!month || !yearByte) return {};
    const long long year = yearOfByte(*yearByte);
    const int days = daysInMonth(*month, year);
    // A count of 0 has to leave here, because month - 1 indexes MonthNames below. Day 30 with
    // month 2 and year byte 43 goes on, and the text ends in "1943 has 28 days".
    if (days == 0 || isCalendarDate(year, *month, day)) return {};
    return std::string(MonthNames[static_cast<std::size_t>(*month - 1)]) + " " + std::to_string(year) + " has " +
           std::to_string(days) + " days";
}

}  // namespace

std::string valueFinding(const ScenarioValues& values, std::size_t slot) {
    const FieldRef ref = refOf(slot);
    const std::optional<FieldValue>& stored = values.at(slot);
    if (ref.field->isName() || !stored || isName(*stored)) return {};
    const long long value = std::get<long long>(*stored);
    std::string problem;
    // The calendar is consulted just for values in range; one outside it gets the range text
    // instead, so a field yields at most one finding.
    if (ref.field->range.contains(value)) {
        // In range, but a code that names nothing of the calendar.
        if (ref.field->code == FieldCode::UnitArrival || ref.field->code == FieldCode::AircraftArrival) {
            problem = arrivalProblem(*ref.field, value);
        } else if (ref.field == &DayField) {
            problem = dayProblem(values, value);
        }
        if (problem.empty()) return {};
    } else {
        // The note is asked with an empty set in place of the scenario's values, so it cannot draw
        // on the other fields.
        static const ScenarioValues none;
        if (ref.field->code != FieldCode::None) problem = valueNote(none, slot, *stored) + "; ";
        problem += "the editor stores " + rangeText(ref.field->range);
    }
    return slotPath(slot) + " = " + std::to_string(value) + ": " + problem;
}

// Must keep step with dayProblem: a finding that reads a further field needs that field named
// here, or planApply misses it. If a patch sets the month to 2 while the image holds day 30, this
// leads from the month's slot to the day's, which the patch never named.
std::optional<std::size_t> findingThatReads(std::size_t slot) {
    const Field* field = refOf(slot).field;
    if (field == &DateWeatherKind.field("month") || field == &DateWeatherKind.field("year")) return dateSlot(DayField);
    return std::nullopt;
}

std::vector<std::string> checkImage(MemoryImage& image) {
    std::vector<std::string> findings;
    const long long size = image.size();
    if (size < ImageSize) {
        // The field nearest the start that the image does not hold whole.
        std::size_t first = 0;
        std::uint32_t firstOffset = UINT32_MAX;
        for (std::size_t slot = 0; slot < slotCount(); ++slot) {
            const FieldRef ref = refOf(slot);
            // Slots are not assumed to follow offsets, so the lowest offset is searched for. With
            // 101 bytes, a field of width 2 at offset 100 is cut, as 102 > 101.
            if (ref.offset() + ref.field->width > static_cast<unsigned long long>(size) && ref.offset() < firstOffset) {
                first = slot;
                firstOffset = ref.offset();
            }
        }
        findings.push_back("the image holds " + std::to_string(size) + " bytes, a scenario image " +
                           std::to_string(ImageSize) + ": it ends in or before " + slotPath(first));
    }
    // A short image is still checked for the fields it does hold.
    const ScenarioValues values = readAllValues(image);
    for (std::size_t slot = 0; slot < slotCount(); ++slot) {
        const FieldRef ref = refOf(slot);
        const StoredField stored = readStored(image, ref);
        if (ref.field->isName()) {
            // A name cut off by the end of the image, not by its NUL.
            const std::string& name = std::get<std::string>(stored.value);
            // A name that starts at or past the end is left to the size finding above.
            if (!stored.whole && ref.offset() < static_cast<unsigned long long>(size)) {
                findings.push_back(slotPath(slot) + " = " + tomlString(cp437ToUtf8(name)) +
                                   ": no NUL ends it within its " + std::to_string(ref.field->width) +
                                   " bytes; the image ends first");
            }
            continue;
        }
        // A number the image does not hold whole has no value to judge.
        if (!stored.whole) continue;
        std::string finding = valueFinding(values, slot);
        if (!finding.empty()) findings.push_back(std::move(finding));
    }
    return findings;
}

}  // namespace voska
