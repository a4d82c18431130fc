#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/Screen.h"

namespace voska::test {

using Bytes = std::vector<std::uint8_t>;

// A deterministic, varied image of the given size (every byte value occurs),
// so that a byte written in the wrong place shows as a change.
Bytes patternedImage(std::size_t size = 45121, std::uint32_t seed = 1);

// A new empty folder under the system's temporary folder, its name the
// prefix and six random letters and digits.
std::string makeTempFolder(const std::string& prefix);

// A real file in a fresh temporary folder, removed with the object.
class TempImage {
public:
    explicit TempImage(const Bytes& bytes);
    ~TempImage();
    TempImage(const TempImage&) = delete;
    TempImage& operator=(const TempImage&) = delete;

    const std::string& path() const { return path_; }
    // A name in the same folder where no file exists.
    std::string missingPath() const { return dir_ + "/missing.img"; }
    Bytes read() const;

private:
    std::string dir_;
    std::string path_;
};

// The offsets at which two images differ, the bytes past the shorter one's
// end included.
std::vector<std::size_t> changedOffsets(const Bytes& before, const Bytes& after);

// `length` characters of the screen from (row, column).
std::string textAt(const Screen& screen, int row, int column, int length);
// The whole row without its trailing blanks.
std::string trimmedRow(const Screen& screen, int row);

}  // namespace voska::test
