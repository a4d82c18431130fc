#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace voska {

// Two images changed from one base, merged as git's merge driver merges a
// scenario image: each field by the one rule (scenario/FieldMerge.h), its
// values compared exactly (a name's every byte), and each byte outside the
// fields by the same rule. A change on one side is taken; the same change
// on both sides is one; two different changes are a conflict, a field
// named by its key and a byte by its offset. Images of different lengths
// are a conflict as a whole (git gives an empty base for two files added
// apart).
struct ImageMerge {
    std::string merged;                  // ours with theirs' changes; only when there is no conflict
    std::vector<std::string> conflicts;  // in words, in the image's order: the first ListedErrors
    std::size_t moreConflicts = 0;       // past those, only counted
    std::size_t fieldsTaken = 0;         // from theirs
    std::size_t bytesTaken = 0;          // outside the fields, from theirs
};
ImageMerge mergeImages(std::string_view base, std::string_view ours, std::string_view theirs);

}  // namespace voska
