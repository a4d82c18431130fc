#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace voska {

// A run of bytes that no field shows and that differ between two images:
// bytes outside every field of the model, or bytes of a name after its NUL
// in the image a patch leads to (a patch writes a name and its NUL, never
// what follows). Past the end of the shorter image every byte counts as
// different. A run lies wholly outside the fields or wholly in one name.
struct ByteRun {
    std::size_t offset;
    std::size_t length;
    std::optional<std::size_t> name = std::nullopt;  // the slot of the name it lies in
};

// The runs in which the bytes of `to` that no field shows differ from
// `from`'s, over the longer image's length: what a patch of the fields from
// `from` to `to` leaves as `from` has it. Where the names are equal, so are
// their NULs, and the runs are the same both ways.
std::vector<ByteRun> unshownDifferences(std::string_view from, std::string_view to);

// The SHA-256 of the image with every byte a field shows set to zero (a
// byte field, a name up to its NUL): a change to the bytes no field shows,
// or to the length, changes it, and no value's change does, so that a dump
// and this digest show every change to the file.
std::string unshownDigest(std::string_view image);

// The slot of the field a byte of the image belongs to; none outside them.
std::optional<std::size_t> slotCovering(std::size_t offset);
// Whether a byte of the image belongs to a field.
bool inField(std::size_t offset);

// The runs in a few words, for a message: "3 bytes in 2 runs, at 10
// (0x000A), 42095 (0xA46F)", the first runs only when there are many.
std::string runsInWords(const std::vector<ByteRun>& runs);

// The comment that ends a diff of two images: how many such bytes differ,
// in how many runs, and where the first runs start; every run with `every`.
std::string writeOutsideComment(const std::vector<ByteRun>& runs, bool every);

}  // namespace voska
