#pragma once

#include <sstream>
#include <string>
#include <string_view>

#include "SampleImage.h"
#include "cli/Commands.h"
#include "image/MemoryImage.h"
#include "scenario/ImageValues.h"
#include "scenario/OutsideBytes.h"
#include "scenario/TextForms.h"
#include "support/TempImage.h"

namespace voska::test {

// What a command run in this process printed and returned.
struct CommandRun {
    int status = -1;
    std::string out;
    std::string err;
};

template <class Command>
CommandRun runCommand(Command command) {
    std::ostringstream out;
    std::ostringstream err;
    cli::Output io{out, err};
    CommandRun run;
    run.status = command(io);
    run.out = out.str();
    run.err = err.str();
    return run;
}

inline Bytes sampleImage() { return makeSampleImage(); }

// The image's bytes as the text functions take them.
inline std::string_view textOf(const Bytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The same bytes as a string of their own, to change or compare.
inline std::string asString(const Bytes& bytes) { return std::string(textOf(bytes)); }

// The sample image as such a string.
inline std::string sampleText() { return asString(sampleImage()); }

// The first byte of an image that no field covers.
inline std::size_t outsideEveryField() {
    std::size_t offset = 0;
    while (inField(offset)) ++offset;
    return offset;
}

inline ScenarioValues valuesOf(const Bytes& bytes) {
    MemoryImage image(bytes);
    return readAllValues(image);
}

inline std::string dumpOf(const Bytes& bytes) {
    MemoryImage image(bytes);
    return writeDump(readAllValues(image), image.size());
}

// A text file beside the image, for patches and dumps.
class TextFile {
public:
    TextFile(const TempImage& beside, const std::string& name, const std::string& text)
        : path_(beside.path() + "." + name) {
        std::FILE* file = std::fopen(path_.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    ~TextFile() { std::remove(path_.c_str()); }
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// `apply PATCH IMAGE` in this process, the patch's text in a file of its own.
inline CommandRun applyText(const TempImage& image, const std::string& patch, cli::ApplyArguments args = {}) {
    const TextFile file(image, "patch", patch);
    args.patches = {file.path()};
    args.image = image.path();
    return runCommand([&](cli::Output& io) { return cli::apply(args, io); });
}

}  // namespace voska::test
