#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "console/Console.h"
#include "console/ScriptedTerminal.h"
#include "shell/Shell.h"
#include "support/TempImage.h"

namespace voska::test {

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
