/*
 * Checks that an edited image differs from its original only where the field model allows.
 * fieldBytes turns the model into one flag per byte, writableByte builds that map once and looks
 * offsets up in it, and forbiddenChange compares the sizes before the bytes.
 */
#include "support/WritableBytes.h"

#include <algorithm>
#include <vector>

#include "image/ImageModel.h"

namespace voska::test {

namespace {

// Every byte of every field of every record, a name's whole width included:
// the bytes some editor may write.
std::vector<bool> fieldBytes() {
    std::vector<bool> bytes(ImageLength, false);
    for (const RecordKind* kind : ImageKinds) {
        // Records are numbered from 1, so the last one is count itself.
        for (int record = 1; record <= kind->count; ++record) {
            for (const Field& field : kind->fields) {
                const std::uint32_t first = field.offset(record);
                // at() throws if the model places a field beyond ImageLength.
                for (std::uint32_t i = 0; i < field.width; ++i) bytes.at(first + i) = true;
            }
        }
    }
    return bytes;
}

}  // namespace

bool writableByte(std::size_t offset) {
    static const std::vector<bool> bytes = fieldBytes();
    return offset < bytes.size() && bytes[offset];
}

std::optional<std::string> forbiddenChange(const Bytes& before, const Bytes& after) {
    if (after.size() < before.size()) {
        return "the file shrank from " + std::to_string(before.size()) + " to " + std::to_string(after.size()) +
               " bytes";
    }
    // A short image may grow up to ImageLength; one already that long or longer may not grow at
    // all.
    if (after.size() > std::max(before.size(), ImageLength)) {
        return "the file grew from " + std::to_string(before.size()) + " to " + std::to_string(after.size()) +
               " bytes";
    }
    for (std::size_t i = 0; i < after.size(); ++i) {
        const bool grown = i >= before.size();
        // Past the old end there is nothing to compare with, so a zero passes as gap and any other
        // value needs a field there.
        if (grown ? after[i] == 0 : before[i] == after[i]) continue;
        if (!writableByte(i)) return "byte " + std::to_string(i) + " changed";
    }
    return std::nullopt;
}

}  // namespace voska::test
