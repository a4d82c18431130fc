/*
 * Words the short notes that explain values and records. valueNote picks its source by the field's
 * code: the date fields, the aircraft names held in the same values, or the model's table of code
 * meanings. recordNote puts a kind's title and number before whatever its identifying fields
 * yield. Both read other slots through numberOf and nameOf, which give nothing for an empty slot
 * or one of the other type, so incomplete values shorten a note instead of failing.
 */
#include "scenario/ValueNotes.h"

#include "image/ArrivalMonth.h"
#include "image/Calendar.h"
#include "image/ImageModel.h"
#include "text/Cp437.h"

namespace voska {

namespace {

std::optional<long long> numberOf(const ScenarioValues& values, const RecordKind& kind, int record,
                                  const Field& field) {
    const std::optional<FieldValue>& value = values.at(slotOf(kind, record, field));
    // std::get throws when the variant holds the other alternative, so the type is tested first.
    if (!value || isName(*value)) return std::nullopt;
    return std::get<long long>(*value);
}

std::optional<std::string> nameOf(const ScenarioValues& values, const RecordKind& kind, int record,
                                  const Field& field) {
    const std::optional<FieldValue>& value = values.at(slotOf(kind, record, field));
    if (!value || !isName(*value)) return std::nullopt;
    return cp437ToUtf8(std::get<std::string>(*value));
}

std::string aircraftNote(const ScenarioValues& values, long long type) {
    if (type == 0) return "no aircraft";
    // Must come before the name lookup, which uses the type as a record number of AircraftKind.
    if (type < 1 || type > AircraftKind.count) return "no aircraft type";
    const std::optional<std::string> name =
        nameOf(values, AircraftKind, static_cast<int>(type), AircraftKind.field("name"));
    // A name that is not among the values and one that is there but blank read differently:
    // "aircraft 7" against "aircraft 7, no name".
    if (!name) return "aircraft " + std::to_string(type);
    return name->empty() ? "aircraft " + std::to_string(type) + ", no name" : *name;
}

// Asked only when codeMeaning has no words for a number. Aircraft types and fields without codes
// are answered earlier in valueNote, so their cases give nothing.
std::string noneFor(FieldCode code) {
    switch (code) {
    case FieldCode::UnitType: return "no unit type";
    case FieldCode::Base: return "no base";
    case FieldCode::UnitArrival:
    case FieldCode::AircraftArrival: return "no month";
    case FieldCode::AircraftType:
    case FieldCode::None: break;
    }
    return {};
}

std::string typeText(std::optional<long long> type) {
    if (!type) return {};
    const std::string_view name = unitTypeName(static_cast<int>(*type));
    // A number without a unit type name still shows, as in "type 200"; only a missing value gives
    // an empty text.
    return name.empty() ? "type " + std::to_string(*type) : std::string(name);
}

// The scenario's year and month, as the date and weather editor reads them.
std::string dateNote(const Field& field, long long number) {
    // Fields are told apart by address, so the reference passed in must be to the model's own
    // Field, not to a copy.
    if (&field == &DateWeatherKind.field("year")) return std::to_string(yearOfByte(number));
    if (&field == &DateWeatherKind.field("month")) {
        if (number >= 1 && number <= static_cast<long long>(MonthNames.size())) {
            // Months count from 1 and the array from 0: month 2 reads MonthNames[1].
            return std::string(MonthNames[static_cast<std::size_t>(number - 1)]);
        }
        return "no month";
    }
    return {};
}

}  // namespace

std::string valueNote(const ScenarioValues& values, std::size_t slot, const FieldValue& value) {
    const Field& field = *refOf(slot).field;
    if (isName(value)) return {};
    if (field.code == FieldCode::None) return dateNote(field, std::get<long long>(value));
    const long long number = std::get<long long>(value);
    // Stands before the byte range check because aircraftNote has its own: -1 reads "no aircraft
    // type" here, while for the other codes it gets no note.
    if (field.code == FieldCode::AircraftType) return aircraftNote(values, number);
    if (number < 0 || number > 255) return {};
    const std::string meaning = codeMeaning(field.code, static_cast<int>(number));
    return meaning.empty() ? noneFor(field.code) : meaning;
}

std::string recordNote(const ScenarioValues& values, const RecordKind& kind, int record) {
    if (kind.single()) return std::string(kind.title);
    std::string note = std::string(kind.title) + " " + std::to_string(record);
    std::string what;
    if (&kind == &AircraftKind) {
        // A missing name and a blank one both leave the text empty, so the note stays at title and
        // number.
        what = nameOf(values, kind, record, AircraftKind.field("name")).value_or("");
    } else if (&kind == &TargetKind) {
        what = nameOf(values, kind, record, TargetKind.field("name")).value_or("");
    } else if (&kind == &UsAirUnitKind) {
        const auto tens = numberOf(values, kind, record, UsAirUnitKind.field("tens"));
        const auto ones = numberOf(values, kind, record, UsAirUnitKind.field("ones"));
        // The unit's number is stored as two digits, and both are needed: tens 9 and ones 1 give
        // 91. If either is missing, the type stands alone.
        if (tens && ones) what = std::to_string(10 * *tens + *ones);
        const std::string type = typeText(numberOf(values, kind, record, UsAirUnitKind.field("type")));
        if (!type.empty()) what += (what.empty() ? "" : " ") + type;
    } else if (&kind == &LuftwaffeUnitKind) {
        what = typeText(numberOf(values, kind, record, LuftwaffeUnitKind.field("type")));
        if (const auto geschwader = numberOf(values, kind, record, LuftwaffeUnitKind.field("geschwader"))) {
            what += (what.empty() ? "" : " ") + std::to_string(*geschwader);
        }
        // Each part brings its separator only when something precedes it: type text X, geschwader
        // 26 and gruppe 2 give "X 26, Gruppe 2", and gruppe alone gives "Gruppe 2".
        if (const auto gruppe = numberOf(values, kind, record, LuftwaffeUnitKind.field("gruppe"))) {
            what += (what.empty() ? "" : ", ") + std::string("Gruppe ") + std::to_string(*gruppe);
        }
    }
    return what.empty() ? note : note + ": " + what;
}

}  // namespace voska
