// voska-screens OUTDIR: runs the shell and the editors on the sample image
// through scripted keys and writes the screens they show as SVG pictures.
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "ScreenSvg.h"
#include "SampleImage.h"
#include "console/Console.h"
#include "console/ScriptedTerminal.h"
#include "shell/Shell.h"

namespace {

namespace fs = std::filesystem;

// The name the pictures show at the file prompt; the image is written under
// it in a fresh folder that is the working directory while the shots run.
constexpr std::string_view ImageName = "VOSKA.IMG";

// One picture: the keys typed from the start of the program; the picture is
// the screen as it stands when the program waits for the key after them.
struct Shot {
    std::string_view file;
    std::string_view title;
    std::string_view keys;
};

constexpr std::array<Shot, 12> Shots = {{
    {"title.svg", "voska-editor: the title screen and the file prompt", "VOSKA.IMG"},
    {"menu.svg", "voska-editor: the main menu", "VOSKA.IMG\r"},
    {"menu-cannot-open.svg", "voska-editor: the main menu for a file that cannot be opened", "MISSING.IMG\r"},
    {"ac.svg", "voska-editor: the aircraft editor (a)", "VOSKA.IMG\ra"},
    {"ac-list.svg", "voska-editor: the first page of the aircraft list (a, v)", "VOSKA.IMG\rav"},
    {"lwag.svg", "voska-editor: the Luftwaffe unit editor (b)", "VOSKA.IMG\rb"},
    {"usag.svg", "voska-editor: the US air unit editor (c)", "VOSKA.IMG\rc"},
    {"target.svg", "voska-editor: the target editor (d)", "VOSKA.IMG\rd"},
    {"fd.svg", "voska-editor: the factory defense editor (e)", "VOSKA.IMG\re"},
    {"fo.svg", "voska-editor: the factory optimum level editor (f)", "VOSKA.IMG\rf"},
    {"fr.svg", "voska-editor: the factory rebuild rate editor (g)", "VOSKA.IMG\rg"},
    {"misc.svg", "voska-editor: the date and weather editor (h)", "VOSKA.IMG\rh"},
}};

constexpr std::string_view MenuShot = "menu.svg";

// A scripted terminal that also ends a loop polling without ever waiting:
// such a loop would otherwise spin for good once the script has run out.
class ShotTerminal : public voska::ScriptedTerminal {
public:
    std::optional<voska::PcKey> readKey(int timeoutMs) override {
        auto key = ScriptedTerminal::readKey(timeoutMs);
        if (key) {
            idlePolls_ = 0;
        } else if (++idlePolls_ > MaxIdlePolls) {
            throw voska::ScriptExhausted();
        }
        return key;
    }

private:
    static constexpr int MaxIdlePolls = 100000;
    int idlePolls_ = 0;
};

struct Picture {
    voska::Screen screen;
    voska::CursorPosition cursor;
};

// Nothing when the program ended before the keys ran out.
std::optional<Picture> take(const Shot& shot) {
    ShotTerminal terminal;
    voska::Console console(terminal);
    terminal.type(shot.keys);
    try {
        voska::runShell(console);
    } catch (const voska::ScriptExhausted&) {
        return Picture{terminal.shown(), {terminal.shownRow(), terminal.shownColumn()}};
    }
    return std::nullopt;
}

// A fresh folder holding the sample image, removed with the object.
class SampleFolder {
public:
    SampleFolder() {
        std::string pattern = (fs::temp_directory_path() / "voska-screens-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw fs::filesystem_error("cannot make a folder", pattern, {errno, std::generic_category()});
        }
        path_ = pattern;
        const std::vector<std::uint8_t> image = voska::makeSampleImage();
        std::ofstream out(path_ / ImageName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
        if (!out.flush()) throw fs::filesystem_error("cannot write the sample image", path_ / ImageName, {});
    }
    ~SampleFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    SampleFolder(const SampleFolder&) = delete;
    SampleFolder& operator=(const SampleFolder&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

bool writeFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}

// Works in a folder for as long as it lives, then goes back.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const fs::path& path) : previous_(fs::current_path()) { fs::current_path(path); }
    ~WorkingDirectory() {
        std::error_code ignored;
        fs::current_path(previous_, ignored);
    }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    fs::path previous_;
};

int run(const fs::path& outDir) {
    fs::create_directories(outDir);
    const SampleFolder folder;
    const WorkingDirectory inFolder(folder.path());

    std::optional<voska::Screen> menu;
    int failures = 0;
    for (const Shot& shot : Shots) {
        const std::optional<Picture> picture = take(shot);
        if (!picture) {
            std::fprintf(stderr, "voska-screens: %.*s: the program ended before its keys ran out\n",
                         static_cast<int>(shot.file.size()), shot.file.data());
            ++failures;
            continue;
        }
        if (shot.file == MenuShot) {
            menu = picture->screen;
        } else if (menu && picture->screen == *menu) {
            // An editor that is not built yet returns at once to the menu.
            std::fprintf(stderr, "voska-screens: %.*s shows the main menu: that editor returned at once\n",
                         static_cast<int>(shot.file.size()), shot.file.data());
        }
        const fs::path path = outDir / shot.file;
        if (!writeFile(path, voska::screenToSvg(picture->screen, picture->cursor, shot.title))) {
            std::fprintf(stderr, "voska-screens: cannot write %s\n", path.c_str());
            ++failures;
            continue;
        }
        std::printf("%s\n", path.c_str());
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '\0') {
        std::fprintf(stderr, "usage: voska-screens OUTDIR\n");
        return 2;
    }
    try {
        // The shots change the working directory, so the folder is made
        // absolute first.
        return run(fs::absolute(argv[1]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "voska-screens: %s\n", e.what());
        return 1;
    }
}
