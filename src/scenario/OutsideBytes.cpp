#include "scenario/OutsideBytes.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "image/ImageModel.h"
#include "scenario/FieldSlots.h"
#include "scenario/Layout.h"
#include "system/digest/Sha256.h"
#include "text/Counted.h"

namespace voska {

namespace {

// How many runs the comment names when it does not list them all.
constexpr std::size_t FirstRuns = 5;

constexpr std::string_view WhatTheyAre = "Bytes no field shows (outside every field, or in a name after its NUL)";

// For each byte of the image, one more than the slot of the field it lies
// in; 0 outside every field. An image has fewer slots than bytes.
using SlotTable = std::array<std::uint16_t, static_cast<std::size_t>(ImageSize)>;
static_assert(ImageSize < 0xFFFF, "every slot and none fit in 16 bits");

const SlotTable& slotTable() {
    static const SlotTable table = [] {
        SlotTable bytes{};
        for (std::size_t slot = 0; slot < slotCount(); ++slot) {
            const FieldRef ref = refOf(slot);
            std::fill_n(bytes.begin() + ref.offset(), ref.field->width, static_cast<std::uint16_t>(slot + 1));
        }
        return bytes;
    }();
    return table;
}

// Which of the first `length` bytes no field shows in the image: those
// outside every field, and each name's after its NUL (none for a name as
// wide as its field, or one the image ends in before a NUL).
std::vector<bool> unshownBytes(std::string_view image, std::size_t length) {
    std::vector<bool> unshown(length);
    for (std::size_t i = 0; i < length; ++i) unshown[i] = !inField(i);
    for (std::size_t slot = 0; slot < slotCount(); ++slot) {
        const FieldRef ref = refOf(slot);
        if (!ref.field->isName() || ref.offset() >= image.size()) continue;
        const std::string_view field = image.substr(ref.offset(), ref.field->width);
        const std::size_t nul = field.find('\0');
        if (nul == std::string_view::npos) continue;
        const std::size_t end = std::min<std::size_t>(ref.offset() + ref.field->width, length);
        for (std::size_t i = ref.offset() + nul + 1; i < end; ++i) unshown[i] = true;
    }
    return unshown;
}


std::string where(const ByteRun& run) {
    return std::to_string(run.offset) + " (" + hexOffset(static_cast<std::uint32_t>(run.offset)) + ")";
}

}  // namespace

std::optional<std::size_t> slotCovering(std::size_t offset) {
    if (offset >= slotTable().size() || slotTable()[offset] == 0) return std::nullopt;
    return slotTable()[offset] - 1u;
}

bool inField(std::size_t offset) { return slotCovering(offset).has_value(); }

std::vector<ByteRun> unshownDifferences(std::string_view from, std::string_view to) {
    std::vector<ByteRun> runs;
    const std::size_t length = std::max(from.size(), to.size());
    const std::vector<bool> unshown = unshownBytes(to, length);
    for (std::size_t i = 0; i < length; ++i) {
        const bool differs = i >= from.size() || i >= to.size() || from[i] != to[i];
        if (!differs || !unshown[i]) continue;
        // Unshown in a field: a name's byte after its NUL.
        const std::optional<std::size_t> name = slotCovering(i);
        if (!runs.empty() && runs.back().offset + runs.back().length == i && runs.back().name == name) {
            ++runs.back().length;
        } else {
            runs.push_back({i, 1, name});
        }
    }
    return runs;
}

std::string unshownDigest(std::string_view image) {
    // What the fields show set to zero: a byte, a name up to its NUL.
    std::string unshown(image);
    const std::vector<bool> kept = unshownBytes(image, image.size());
    for (std::size_t i = 0; i < unshown.size(); ++i) {
        if (!kept[i]) unshown[i] = '\0';
    }
    return sha256Hex(unshown);
}

std::string runsInWords(const std::vector<ByteRun>& runs) {
    std::size_t bytes = 0;
    for (const ByteRun& run : runs) bytes += run.length;
    std::string out = counted(bytes, "byte", "bytes") + " in " + counted(runs.size(), "run", "runs");
    const std::size_t shown = std::min(runs.size(), FirstRuns);
    out += shown == runs.size() ? ", at " : ", the first at ";
    for (std::size_t i = 0; i < shown; ++i) out += (i == 0 ? "" : ", ") + where(runs[i]);
    return out;
}

std::string writeOutsideComment(const std::vector<ByteRun>& runs, bool every) {
    const std::string what = "\n# " + std::string(WhatTheyAre);
    if (runs.empty()) return what + "\n# are the same on both sides.\n";
    std::size_t bytes = 0;
    for (const ByteRun& run : runs) bytes += run.length;
    std::string out = what + "\n# are not in this patch: " + counted(bytes, "differs", "differ") + ", in " +
                      counted(runs.size(), "run", "runs");
    if (every) {
        out += " (offset, length):\n";
        for (const ByteRun& run : runs) {
            out += "#   " + where(run) + ", " + std::to_string(run.length);
            if (run.name) out += ", in " + slotPath(*run.name) + " after its NUL";
            out += "\n";
        }
        return out;
    }
    const std::size_t shown = std::min(runs.size(), FirstRuns);
    out += shown == runs.size() ? ", at\n# " : "; the first at\n# ";
    for (std::size_t i = 0; i < shown; ++i) out += (i == 0 ? "" : ", ") + where(runs[i]);
    out += ".\n";
    if (shown < runs.size()) out += "# `voska-image diff --bytes` lists every run.\n";
    return out;
}

}  // namespace voska
