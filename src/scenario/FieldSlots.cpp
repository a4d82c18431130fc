/*
 * Gives each field of each record one number and turns numbers back into fields. The table of
 * first slots is built from ImageKinds at compile time, and slotOf and refOf both work from it, so
 * each undoes the other. Reordering kinds or fields changes the numbers.
 */
#include "scenario/FieldSlots.h"

#include <array>
#include <stdexcept>

#include "image/ImageModel.h"

namespace voska {

namespace {

struct KindSlots {
    std::size_t first;  // the slot of record 1's first field
    std::size_t perRecord;
};

constexpr std::array<KindSlots, ImageKinds.size()> slotTable() {
    std::array<KindSlots, ImageKinds.size()> table{};
    std::size_t next = 0;
    for (std::size_t k = 0; k < ImageKinds.size(); ++k) {
        table[k] = {next, ImageKinds[k]->fields.size()};
        // A kind of 3 fields and 4 records takes 12 slots, so the next kind starts 12 further on.
        next += ImageKinds[k]->fields.size() * static_cast<std::size_t>(ImageKinds[k]->count);
    }
    return table;
}

constexpr auto Slots = slotTable();
constexpr std::size_t SlotCount =
    Slots.back().first + Slots.back().perRecord * static_cast<std::size_t>(ImageKinds.back()->count);

std::size_t kindIndex(const RecordKind& kind) {
    for (std::size_t k = 0; k < ImageKinds.size(); ++k) {
        // Compared by address: a copy of a kind is not found.
        if (ImageKinds[k] == &kind) return k;
    }
    throw std::logic_error("a record kind outside the image model");
}

std::size_t fieldIndex(const RecordKind& kind, const Field& field) {
    const std::size_t index = kind.indexOf(field);
    if (index >= kind.fields.size()) throw std::logic_error("a field outside its kind");
    return index;
}

}  // namespace

std::size_t slotCount() { return SlotCount; }

// Records count from 1, and the caller must keep the number within the kind's count.
std::size_t slotOf(const RecordKind& kind, int record, const Field& field) {
    const KindSlots& slots = Slots[kindIndex(kind)];
    return slots.first + slots.perRecord * static_cast<std::size_t>(record - 1) + fieldIndex(kind, field);
}

FieldRef refOf(std::size_t slot) {
    // Walks back to the last kind that starts at or before the slot. The first kind starts at 0,
    // which ends the walk; the slot must be below slotCount().
    std::size_t k = ImageKinds.size() - 1;
    while (Slots[k].first > slot) --k;
    const std::size_t within = slot - Slots[k].first;
    const RecordKind* kind = ImageKinds[k];
    // With 3 fields per record, 7 within the kind is record 3 (7 / 3 + 1) and field index 1 (7 %
    // 3).
    return {kind, static_cast<int>(within / Slots[k].perRecord) + 1, &kind->fields[within % Slots[k].perRecord]};
}

std::string slotPath(std::size_t slot) {
    const FieldRef ref = refOf(slot);
    std::string path(ref.kind->key);
    if (!ref.kind->single()) path += "." + std::to_string(ref.record);
    return path + "." + std::string(ref.field->key);
}

}  // namespace voska
