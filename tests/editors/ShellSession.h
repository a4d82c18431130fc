#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/Console.h"
#include "console/ScriptedTerminal.h"
#include "shell/Shell.h"
#include "support/TempImage.h"

namespace voska::test {

// A file's bytes written whole, or read whole.
inline void writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Saves the way many programs do: a new file beside it, renamed over the name.
inline void replaceByRename(const std::string& path, const Bytes& bytes) {
    const std::string fresh = path + ".new";
    writeFile(fresh, bytes);
    ASSERT_EQ(std::rename(fresh.c_str(), path.c_str()), 0);
}

// Another file with the same bytes renamed over the name.
inline void replaceWithCopy(const std::string& path) { replaceByRename(path, readFile(path)); }

// Runs in the image's folder for as long as it lives, so that the image is
// named VOSKA.IMG and every line about it fits.
class InImageFolder {
public:
    explicit InImageFolder(const TempImage& image) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(std::filesystem::path(image.path()).parent_path());
    }
    ~InImageFolder() { std::filesystem::current_path(previous_); }
    InImageFolder(const InImageFolder&) = delete;
    InImageFolder& operator=(const InImageFolder&) = delete;

private:
    std::filesystem::path previous_;
};

// The shell with the menu's real editors on a real temporary image, named
// VOSKA.IMG in its folder, through a key script: the test queues keys and
// actions on terminal, keepRow() keeps a row as the screen shows it when the
// next key is asked for.
class ShellSession {
public:
    explicit ShellSession(const Bytes& image = patternedImage()) : before_(image), image_(image), folder_(image_) {}

    ScriptedTerminal terminal;

    void keepRow(int row) {
        terminal.then([this, row] { kept_.push_back(trimmedRow(console_.screen(), row)); });
    }
    // The shell's exit status, or -1 when it still waited for a key as the
    // script ran out.
    int run() {
        try {
            return runShell(console_);
        } catch (const ScriptExhausted&) {
            return -1;
        }
    }

    const std::vector<std::string>& kept() const { return kept_; }
    const Bytes& before() const { return before_; }
    Bytes after() const { return image_.read(); }
    const std::string& path() const { return image_.path(); }

private:
    Bytes before_;
    TempImage image_;
    InImageFolder folder_;
    Console console_{terminal};
    std::vector<std::string> kept_;
};

}  // namespace voska::test
