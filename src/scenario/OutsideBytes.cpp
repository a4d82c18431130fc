#include "scenario/OutsideBytes.h"

#include <algorithm>
#include <array>

#include "image/ImageModel.h"
#include "scenario/FieldSlots.h"
#include "scenario/Layout.h"
#include "system/digest/Sha256.h"

namespace voska {

namespace {

// How many runs the comment names when it does not list them all.
constexpr std::size_t FirstRuns = 5;

constexpr std::string_view WhatTheyAre = "Bytes no field shows (outside every field, or in a name after its NUL)";

using FieldMask = std::array<bool, static_cast<std::size_t>(ImageSize)>;

const FieldMask& fieldMask() {
    static const FieldMask mask = [] {
        FieldMask bytes{};
        for (const RecordKind* kind : ImageKinds) {
            for (int record = 1; record <= kind->count; ++record) {
                for (const Field& field : kind->fields) {
                    std::fill_n(bytes.begin() + field.offset(record), field.width, true);
                }
            }
        }
        return bytes;
    }();
    return mask;
}

// The slot of every name, for each byte of its field.
const std::vector<std::optional<std::size_t>>& nameOwners() {
    static const std::vector<std::optional<std::size_t>> owners = [] {
        std::vector<std::optional<std::size_t>> bytes(static_cast<std::size_t>(ImageSize));
        for (std::size_t slot = 0; slot < slotCount(); ++slot) {
            const FieldRef ref = refOf(slot);
            if (ref.field->isName()) std::fill_n(bytes.begin() + ref.offset(), ref.field->width, slot);
        }
        return bytes;
    }();
    return owners;
}

// Marks the bytes of each name after its NUL in the image: none for a name
// as wide as its field, or one the image ends in before a NUL.
void markNameTails(std::string_view image, std::vector<bool>& unshown) {
    for (std::size_t slot = 0; slot < slotCount(); ++slot) {
        const FieldRef ref = refOf(slot);
        if (!ref.field->isName() || ref.offset() >= image.size()) continue;
        const std::string_view field = image.substr(ref.offset(), ref.field->width);
        const std::size_t nul = field.find('\0');
        if (nul == std::string_view::npos) continue;
        const std::size_t end = std::min<std::size_t>(ref.offset() + ref.field->width, unshown.size());
        for (std::size_t i = ref.offset() + nul + 1; i < end; ++i) unshown[i] = true;
    }
}

std::string count(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string where(const ByteRun& run) {
    return std::to_string(run.offset) + " (" + hexOffset(static_cast<std::uint32_t>(run.offset)) + ")";
}

}  // namespace

bool inField(std::size_t offset) { return offset < fieldMask().size() && fieldMask()[offset]; }

std::vector<ByteRun> unshownDifferences(std::string_view from, std::string_view to) {
    std::vector<ByteRun> runs;
    const std::size_t length = std::max(from.size(), to.size());
    std::vector<bool> unshown(length);
    for (std::size_t i = 0; i < length; ++i) unshown[i] = !inField(i);
    markNameTails(to, unshown);
    const auto ownerOf = [](std::size_t i) {
        return i < nameOwners().size() ? nameOwners()[i] : std::nullopt;
    };
    for (std::size_t i = 0; i < length; ++i) {
        const bool differs = i >= from.size() || i >= to.size() || from[i] != to[i];
        if (!differs || !unshown[i]) continue;
        const std::optional<std::size_t> name = ownerOf(i);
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
    for (std::size_t slot = 0; slot < slotCount(); ++slot) {
        const FieldRef ref = refOf(slot);
        const std::size_t start = ref.offset();
        if (start >= unshown.size()) continue;
        std::size_t end = std::min<std::size_t>(start + ref.field->width, unshown.size());
        if (ref.field->isName()) {
            const std::size_t nul = unshown.find('\0', start);
            if (nul < end) end = nul + 1;
        }
        std::fill(unshown.begin() + static_cast<std::ptrdiff_t>(start), unshown.begin() + static_cast<std::ptrdiff_t>(end),
                  '\0');
    }
    return sha256Hex(unshown);
}

std::string runsInWords(const std::vector<ByteRun>& runs) {
    std::size_t bytes = 0;
    for (const ByteRun& run : runs) bytes += run.length;
    std::string out = count(bytes, "byte", "bytes") + " in " + count(runs.size(), "run", "runs");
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
    std::string out = what + "\n# are not in this patch: " + count(bytes, "differs", "differ") + ", in " +
                      count(runs.size(), "run", "runs");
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
