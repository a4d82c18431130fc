/*
 * Makes repeatable image bytes, puts them in real files within temporary folders, and helps tests
 * compare what came out. TempImage writes its file into a folder from makeTempFolder, and
 * changedOffsets sets the bytes read back against those written.
 */
#include "support/TempImage.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace voska::test {

Bytes patternedImage(std::size_t size, std::uint32_t seed) {
    Bytes bytes(size);
    // The xorshift steps below never leave a state of zero; the added constant keeps seed 0 from
    // starting there.
    std::uint32_t x = seed * 2654435761u + 12345u;
    for (auto& b : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = static_cast<std::uint8_t>(x >> 8);
    }
    return bytes;
}

// Creating a folder fails when the name is taken, so a name that succeeds
// is nobody else's (as with mkdtemp, which Windows lacks).
std::string makeTempFolder(const std::string& prefix, const std::filesystem::path& under) {
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = prefix;
        // The 1 taken off leaves out the terminating NUL, so the index runs from 0 to 35.
        for (int i = 0; i < 6; ++i) name += Letters[random() % (sizeof Letters - 1)];
        const auto path = under / name;
        // False means the name already exists, and the loop tries another; other failures throw at
        // once.
        if (std::filesystem::create_directory(path)) return path.string();
    }
    throw std::runtime_error("cannot make a temporary folder");
}

TempImage::TempImage(const Bytes& bytes) {
    dir_ = makeTempFolder("voska-test-");
    path_ = dir_ + "/VOSKA.IMG";
    std::ofstream out(path_, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path_);
}

TempImage::~TempImage() {
    // With an error code given, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

Bytes TempImage::read() const {
    std::ifstream in(path_, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::size_t> changedOffsets(const Bytes& before, const Bytes& after) {
    std::vector<std::size_t> changed;
    const std::size_t longest = std::max(before.size(), after.size());
    for (std::size_t i = 0; i < longest; ++i) {
        // The length tests come first, so neither vector is read past its end. Sizes 3 and 5 with
        // equal first bytes give offsets 3 and 4.
        if (i >= before.size() || i >= after.size() || before[i] != after[i]) changed.push_back(i);
    }
    return changed;
}

std::string textAt(const Screen& screen, int row, int column, int length) {
    return screen.rowText(row).substr(static_cast<std::size_t>(column), static_cast<std::size_t>(length));
}

std::string trimmedRow(const Screen& screen, int row) {
    std::string text = screen.rowText(row);
    // For a row of blanks the search returns npos, and adding 1 wraps it to 0, so the whole text
    // is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

}  // namespace voska::test
