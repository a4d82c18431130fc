/*
 * Keeps named files in one temporary folder, made by the constructor and removed with its contents
 * by the destructor; the methods turn a name into a path through at().
 */
#include "support/WorkFolder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "support/TempImage.h"

namespace voska::test {

WorkFolder::WorkFolder(const std::string& prefix) : path_(makeTempFolder(prefix)) {}

WorkFolder::~WorkFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string WorkFolder::write(const std::string& name, const std::string& bytes) const {
    const std::string path = at(name);
    // Writing a name again replaces the former contents.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
    return path;
}

std::string WorkFolder::read(const std::string& name) const {
    // If the file cannot be opened, the iterators meet at once and the result is empty.
    std::ifstream in(at(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WorkFolder::exists(const std::string& name) const { return std::filesystem::exists(at(name)); }

}  // namespace voska::test
