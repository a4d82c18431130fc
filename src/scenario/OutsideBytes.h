#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace voska {

// A run of bytes that lie outside every field of the model and differ
// between two images. Past the end of the shorter image every byte counts
// as different.
struct ByteRun {
    std::size_t offset;
    std::size_t length;
};

// The runs in which two images' bytes outside the fields differ, over the
// longer image's length.
std::vector<ByteRun> outsideDifferences(std::string_view from, std::string_view to);

// Whether a byte of the image belongs to a field.
bool inField(std::size_t offset);

// The comment that ends a diff of two images: how many such bytes differ,
// in how many runs, and where the first runs start; every run with `every`.
std::string writeOutsideComment(const std::vector<ByteRun>& runs, bool every);

}  // namespace voska
