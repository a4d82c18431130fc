#include "support/WritableBytes.h"

#include <algorithm>

namespace voska::test {

namespace {

// Every byte the editors may write, as absolute ranges, first to last.
struct Span {
    std::size_t first;
    std::size_t last;
};
constexpr Span WrittenRanges[] = {
    {37252, 38171},  // target names
    {38258, 38401},  // aircraft names
    {38634, 38645},  // industry optimum levels
    {43526, 43549},  // aircraft replacement pool
    {43551, 43574},  // aircraft replacement rate
    {43576, 43599},  // aircraft arrival
    {43609, 43824},  // aircraft statistics
    {45075, 45080},  // date, unknowns, fuel
    {45081, 45092},  // industry defense ratings
    {45095, 45106},  // industry rebuild rates
    {45115, 45120},  // cloud cover
};

// Tables whose records end in bytes that are never written.
struct RecordSpan {
    std::size_t first;
    std::size_t last;
    std::size_t stride;
    std::size_t usedBytes;
};
constexpr RecordSpan WrittenRecords[] = {
    {38649, 40396, 19, 17},  // targets
    {40561, 41940, 12, 10},  // Luftwaffe units
    {42085, 43368, 12, 10},  // American air units
};

}  // namespace

bool writableByte(std::size_t offset) {
    for (const Span& s : WrittenRanges) {
        if (offset >= s.first && offset <= s.last) return true;
    }
    for (const RecordSpan& r : WrittenRecords) {
        if (offset >= r.first && offset <= r.last) return (offset - r.first) % r.stride < r.usedBytes;
    }
    return false;
}

std::optional<std::string> forbiddenChange(const Bytes& before, const Bytes& after) {
    if (after.size() < before.size()) {
        return "the file shrank from " + std::to_string(before.size()) + " to " + std::to_string(after.size()) +
               " bytes";
    }
    if (after.size() > std::max(before.size(), ImageBytes)) {
        return "the file grew from " + std::to_string(before.size()) + " to " + std::to_string(after.size()) +
               " bytes";
    }
    for (std::size_t i = 0; i < after.size(); ++i) {
        const bool grown = i >= before.size();
        if (grown ? after[i] == 0 : before[i] == after[i]) continue;
        if (!writableByte(i)) return "byte " + std::to_string(i) + " changed";
    }
    return std::nullopt;
}

}  // namespace voska::test
