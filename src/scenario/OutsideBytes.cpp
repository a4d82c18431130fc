#include "scenario/OutsideBytes.h"

#include <algorithm>
#include <array>

#include "image/ImageModel.h"
#include "scenario/Layout.h"

namespace voska {

namespace {

// How many runs the comment names when it does not list them all.
constexpr std::size_t FirstRuns = 5;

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

std::string count(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string where(const ByteRun& run) {
    return std::to_string(run.offset) + " (" + hexOffset(static_cast<std::uint32_t>(run.offset)) + ")";
}

}  // namespace

bool inField(std::size_t offset) { return offset < fieldMask().size() && fieldMask()[offset]; }

std::vector<ByteRun> outsideDifferences(std::string_view from, std::string_view to) {
    std::vector<ByteRun> runs;
    const std::size_t length = std::max(from.size(), to.size());
    for (std::size_t i = 0; i < length; ++i) {
        const bool differs = i >= from.size() || i >= to.size() || from[i] != to[i];
        if (!differs || inField(i)) continue;
        if (!runs.empty() && runs.back().offset + runs.back().length == i) {
            ++runs.back().length;
        } else {
            runs.push_back({i, 1});
        }
    }
    return runs;
}

std::string writeOutsideComment(const std::vector<ByteRun>& runs, bool every) {
    if (runs.empty()) return "\n# Every byte outside the known fields is the same on both sides.\n";
    std::size_t bytes = 0;
    for (const ByteRun& run : runs) bytes += run.length;
    std::string out = "\n# Outside the known fields " + count(bytes, "byte differs", "bytes differ") + ", in " +
                      count(runs.size(), "run", "runs");
    if (every) {
        out += " (offset, length):\n";
        for (const ByteRun& run : runs) out += "#   " + where(run) + ", " + std::to_string(run.length) + "\n";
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
