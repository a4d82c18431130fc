#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "console/Screen.h"

namespace voska::test {

using Bytes = std::vector<std::uint8_t>;

// A deterministic, varied image of the given size (every byte value occurs),
// so that a byte written in the wrong place shows as a change.
Bytes patternedImage(std::size_t size = 45121, std::uint32_t seed = 1);

// A new empty folder under `under` (the system's temporary folder unless
// given), its name the prefix and six random letters and digits.
std::string makeTempFolder(const std::string& prefix,
                           const std::filesystem::path& under = std::filesystem::temp_directory_path());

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

// The name the file holds at offset: up to its NUL, at most width bytes.
inline std::string nameAt(const Bytes& bytes, std::size_t offset, std::size_t width) {
    std::string name;
    for (std::size_t i = offset; i < offset + width && bytes[i] != 0; ++i) name.push_back(static_cast<char>(bytes[i]));
    return name;
}

inline void putText(Bytes& bytes, std::size_t offset, std::string_view text) {
    for (char c : text) bytes[offset++] = static_cast<std::uint8_t>(c);
}

// `length` characters of the screen from (row, column).
std::string textAt(const Screen& screen, int row, int column, int length);
// The whole row without its trailing blanks.
std::string trimmedRow(const Screen& screen, int row);

}  // namespace voska::test
