/*
 * Merges two changed images over their base in one walk along the offsets. The result starts as a
 * copy of ours, and each field or uncovered byte is put to the merge rule, which either leaves it,
 * writes theirs into the copy or records a conflict. The copy is handed out only if the walk met
 * no conflict.
 */
#include "scenario/ImageMerge.h"

#include <optional>

#include "image/FieldAccess.h"
#include "image/ImageModel.h"
#include "image/MemoryImage.h"
#include "scenario/ErrorList.h"
#include "scenario/ExactValue.h"
#include "scenario/FieldMerge.h"
#include "scenario/FieldSlots.h"
#include "scenario/Layout.h"
#include "scenario/OutsideBytes.h"

namespace voska {

namespace {

std::string byteText(char byte) { return hexByte(static_cast<std::uint8_t>(byte)); }

}  // namespace

ImageMerge mergeImages(std::string_view base, std::string_view ours, std::string_view theirs) {
    ImageMerge merge;
    // The walk uses one offset for all three images, so their lengths must agree before it starts.
    if (base.size() != ours.size() || ours.size() != theirs.size()) {
        merge.conflicts.push_back("the images differ in length: the base holds " + std::to_string(base.size()) +
                                  " bytes, ours " + std::to_string(ours.size()) + ", theirs " +
                                  std::to_string(theirs.size()));
        return merge;
    }
    MemoryImage baseImage{std::string(base)};
    MemoryImage oursImage{std::string(ours)};
    MemoryImage theirsImage{std::string(theirs)};
    // Starting from ours means that only a Take needs a write; ours' own changes are already
    // there.
    MemoryImage merged{std::string(ours)};
    const auto conflict = [&merge](std::string text) {
        if (merge.conflicts.size() < ListedErrors) {
            merge.conflicts.push_back(std::move(text));
        } else {
            ++merge.moreConflicts;
        }
    };
    // In the image's order, so that the conflicts listed are the first:
    // each field where its first byte lies, and each byte outside them.
    for (std::size_t i = 0; i < ours.size(); ++i) {
        const std::optional<std::size_t> covering = slotCovering(i);
        // A field is decided once, at its first byte. Its later bytes are covered but match
        // neither branch, so a name is never merged from pieces of both sides.
        if (covering && refOf(*covering).offset() == i) {
            const std::size_t slot = *covering;
            const FieldValue was = readExact(baseImage, slot);
            const FieldValue mine = readExact(oursImage, slot);
            const FieldValue other = readExact(theirsImage, slot);
            // Ours plays the image. With base 5, ours 5 and theirs 7 it is Take; ours 7 and theirs
            // 7 is Present; ours 6 and theirs 5 is Unchanged; ours 6 and theirs 7 is Conflict.
            const FieldMerge rule = mergeValues(mine, was, other);
            if (rule == FieldMerge::Take) {
                const FieldRef ref = refOf(slot);
                writeField(merged, *ref.field, ref.record, other);
                ++merge.fieldsTaken;
            } else if (rule == FieldMerge::Conflict) {
                conflict(slotPath(slot) + ": ours " + exactToml(mine) + ", theirs " + exactToml(other) +
                         ", the base " + exactToml(was));
            }
        } else if (!covering) {
            const FieldMerge rule = mergeValues(ours[i], base[i], theirs[i]);
            if (rule == FieldMerge::Take) {
                merged.seekTo(static_cast<std::uint32_t>(i));
                merged.writeByte(static_cast<std::uint8_t>(theirs[i]));
                ++merge.bytesTaken;
            } else if (rule == FieldMerge::Conflict) {
                conflict("the byte at " + std::to_string(i) + " (" + hexOffset(static_cast<std::uint32_t>(i)) +
                         "), outside every field: ours " + byteText(ours[i]) + ", theirs " + byteText(theirs[i]) +
                         ", the base " + byteText(base[i]));
            }
        }
    }
    // On a conflict the merged text stays empty, though the counts of what was taken from theirs
    // remain.
    if (merge.conflicts.empty() && merge.moreConflicts == 0) merge.merged = merged.bytes();
    return merge;
}

}  // namespace voska
