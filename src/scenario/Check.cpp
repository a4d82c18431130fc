#include "scenario/Check.h"

#include <cstdint>

#include "image/ArrivalMonth.h"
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

int daysIn(int month, int year) {
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : Days[month - 1];
}

// Why an arrival code the editors store names no month of the calendar:
// empty when it names one.
std::string arrivalProblem(const Field& field, long long value) {
    const bool aircraft = field.code == FieldCode::AircraftArrival;
    const int code = static_cast<int>(value) + (aircraft && value != 0 ? AircraftArrivalBias : 0);
    if (code == 0) return {};
    const ArrivalMonth month = decodeArrivalMonth(code);
    if (month.year && month.month >= 1 && month.month <= 12) return {};
    const std::string meaning = arrivalMonthText(code);
    return (meaning.empty() ? "no month" : meaning) + "; the codes that name a month are 0 (the scenario start) and " +
           (aircraft ? "1 to 48" : "201 to 248");
}

// Why the scenario's day is no day of the calendar, its year byte yy being
// 19yy: empty when it is one, or when the month is no month.
std::string dayProblem(const ScenarioValues& values, long long day) {
    const auto number = [&](const Field& field) {
        return std::get<long long>(*values.at(slotOf(DateWeatherKind, 1, field)));
    };
    const long long month = number(DateWeatherKind.field("month"));
    const long long year = 1900 + number(DateWeatherKind.field("year"));
    if (month < 1 || month > 12 || day < 1) return {};
    const int days = daysIn(static_cast<int>(month), static_cast<int>(year));
    if (day <= days) return {};
    return std::string(MonthNames[static_cast<std::size_t>(month - 1)]) + " " + std::to_string(year) + " has " +
           std::to_string(days) + " days";
}

}  // namespace

std::vector<std::string> checkImage(MemoryImage& image) {
    std::vector<std::string> findings;
    const long long size = image.size();
    if (size < ImageSize) {
        // The field nearest the start that the image does not hold whole.
        std::size_t first = 0;
        std::uint32_t firstOffset = UINT32_MAX;
        for (std::size_t slot = 0; slot < slotCount(); ++slot) {
            const FieldRef ref = refOf(slot);
            if (ref.offset() + ref.field->width > static_cast<unsigned long long>(size) && ref.offset() < firstOffset) {
                first = slot;
                firstOffset = ref.offset();
            }
        }
        findings.push_back("the image holds " + std::to_string(size) + " bytes, a scenario image " +
                           std::to_string(ImageSize) + ": it ends in or before " + slotPath(first));
    }
    const ScenarioValues none;
    const ScenarioValues values = readAllValues(image);
    for (std::size_t slot = 0; slot < slotCount(); ++slot) {
        const FieldRef ref = refOf(slot);
        const StoredField stored = readStored(image, ref);
        const std::string path = slotPath(slot);
        if (ref.field->isName()) {
            // A name cut off by the end of the image, not by its NUL.
            const std::string& name = std::get<std::string>(stored.value);
            if (!stored.whole && ref.offset() < static_cast<unsigned long long>(size)) {
                findings.push_back(path + " = " + tomlString(cp437ToUtf8(name)) + ": no NUL ends it within its " +
                                   std::to_string(ref.field->width) + " bytes; the image ends first");
            }
            continue;
        }
        const long long value = std::get<long long>(stored.value);
        if (!stored.whole) continue;
        if (ref.field->range.contains(value)) {
            // In range, but a code that names nothing of the calendar.
            std::string problem;
            if (ref.field->code == FieldCode::UnitArrival || ref.field->code == FieldCode::AircraftArrival) {
                problem = arrivalProblem(*ref.field, value);
            } else if (ref.field == &DateWeatherKind.field("day")) {
                problem = dayProblem(values, value);
            }
            if (!problem.empty()) findings.push_back(path + " = " + std::to_string(value) + ": " + problem);
            continue;
        }
        std::string finding = path + " = " + std::to_string(value) + ": ";
        if (ref.field->code != FieldCode::None) {
            finding += valueNote(none, slot, stored.value) + "; ";
        }
        findings.push_back(finding + "the editor stores " + rangeText(ref.field->range));
    }
    return findings;
}

}  // namespace voska
