#include "report/Held.h"

namespace voska::report {

namespace {

// How many of the kind's fields (or of the one field) the values hold, and
// how many there are.
struct Tally {
    std::size_t held = 0;
    std::size_t all = 0;
};

Tally tally(const ScenarioValues& values, const RecordKind& kind, const Field* only) {
    Tally t;
    for (int record = 1; record <= kind.count; ++record) {
        for (const Field& field : kind.fields) {
            if (only != nullptr && &field != only) continue;
            ++t.all;
            if (values.at(slotOf(kind, record, field))) ++t.held;
        }
    }
    return t;
}

}  // namespace

std::size_t heldCount(const ScenarioValues& values) {
    std::size_t held = 0;
    for (std::size_t slot = 0; slot < values.size(); ++slot) held += values.at(slot) ? 1 : 0;
    return held;
}

bool holdsAny(const ScenarioValues& values, const RecordKind& kind, const Field* field) {
    return tally(values, kind, field).held > 0;
}

bool holdsAll(const ScenarioValues& values, const RecordKind& kind, const Field* field) {
    const Tally t = tally(values, kind, field);
    return t.held == t.all;
}

}  // namespace voska::report
