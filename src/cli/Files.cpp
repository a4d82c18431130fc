#include "cli/Files.h"

#include "image/ImageBytes.h"
#include "image/ImageModel.h"

#include <algorithm>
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

FileBytes readFile(const std::string& name, std::size_t limit) {
    FileHandle owned;
    std::FILE* file = stdin;
    if (name != StandardStream) {
        owned.reset(std::fopen(name.c_str(), "rb"));
        if (!owned) return {{}, false, systemReason()};
        file = owned.get();
    }
    FileBytes result;
    char buffer[65536];
    for (;;) {
        const std::size_t want = std::min(sizeof buffer, limit + 1 - result.bytes.size());
        const std::size_t n = std::fread(buffer, 1, want, file);
        result.bytes.append(buffer, n);
        if (n < want) break;
        if (result.bytes.size() > limit) {
            result.bytes.resize(limit);
            result.cut = true;
            break;
        }
    }
    if (std::ferror(file)) result.failure = systemReason();
    return result;
}

FileBytes readImage(const std::string& name) {
    return readFile(name, static_cast<std::size_t>(ImageSize) + TextWindow);
}

FileBytes readText(const std::string& name) {
    FileBytes file = readFile(name, TextLimit);
    if (file.cut && !file.failure) file.failure = "longer than " + std::to_string(TextLimit >> 20) + " MB, which no dump is";
    return file;
}

std::optional<std::string> writeWholeFile(const std::string& name, std::string_view text) {
    FileHandle file(std::fopen(name.c_str(), "wb"));
    if (!file) return systemReason();
    if (std::fwrite(text.data(), 1, text.size(), file.get()) != text.size()) return systemReason();
    if (std::fclose(file.release()) != 0) return systemReason();
    return std::nullopt;
}

}  // namespace voska::cli
