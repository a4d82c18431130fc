#include "cli/Files.h"

#include <cerrno>
#include <cstring>
#include <memory>

namespace voska::cli {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

std::string systemReason() { return std::strerror(errno); }

}  // namespace

std::string shownName(const std::string& name) { return name == StandardStream ? "(standard input)" : name; }

FileBytes readWholeFile(const std::string& name) {
    FileHandle owned;
    std::FILE* file = stdin;
    if (name != StandardStream) {
        owned.reset(std::fopen(name.c_str(), "rb"));
        if (!owned) return {{}, systemReason()};
        file = owned.get();
    }
    FileBytes result;
    char buffer[65536];
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, file);
        result.bytes.append(buffer, n);
        if (n < sizeof buffer) break;
    }
    if (std::ferror(file)) result.failure = systemReason();
    return result;
}

std::optional<std::string> writeWholeFile(const std::string& name, std::string_view text) {
    FileHandle file(std::fopen(name.c_str(), "wb"));
    if (!file) return systemReason();
    if (std::fwrite(text.data(), 1, text.size(), file.get()) != text.size()) return systemReason();
    if (std::fclose(file.release()) != 0) return systemReason();
    return std::nullopt;
}

}  // namespace voska::cli
