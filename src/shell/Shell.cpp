#include "shell/Shell.h"

#include <cstring>

#include "editors/Editors.h"
#include "editors/Fields.h"
#include "image/DateWeatherBlock.h"
#include "image/ImageFile.h"

namespace voska {

const std::array<MenuEntry, 8> MenuEntries = {{
    {'a', 3, "(a)  Aircraft", AC},
    {'b', 4, "(b)  Luftwaffe Units", LWAG},
    {'c', 5, "(c)  VOSKA Units", USAG},
    {'d', 6, "(d)  Targets", TARGET},
    {'e', 7, "(e)  Factory Defense", FD},
    {'f', 8, "(f)  Factory Optimum Levels", FO},
    {'g', 9, "(g)  Factory Rebuild Rates", FR},
    {'h', 10, "(h)  Dates and Weather", MISC},
}};

namespace {

// Without its last cell, so that a message on row 23 never scrolls.
std::string fitRow(std::string text) {
    if (text.size() > MaxInputLength) text.resize(MaxInputLength);
    return text;
}

class Shell {
public:
    Shell(Console& console, std::span<const MenuEntry> entries) : console_(console), entries_(entries) {}

    int run() {
        title();
        for (;;) {
            if (!selectFile()) return quit();
            for (;;) {
                const char choice = menu();
                if (choice == 'q') return quit();
                if (choice == 'o') break;
                for (const MenuEntry& entry : entries_) {
                    if (entry.key == choice) entry.editor(console_, fileName_);
                }
            }
        }
    }

private:
    void title() {
        console_.clearScreen();
        console_.setColor(colors::Command, 0);
        printAt(console_, 3, 0, "ZAT VOSKA SCENARIO EDITOR");
        printAt(console_, 4, 0, "Version 1.0");
        printAt(console_, 5, 0, CreditLine);
        printAt(console_, 7, 0, ContactLine);
        console_.setColor(colors::Warning, 0);
        printAt(console_, 10, 0, "Make sure CAPS LOCK is OFF");
    }

    // False when the user chose to quit.
    bool selectFile() {
        image_.close();
        console_.setColor(colors::Title, 0);
        printAt(console_, 21, 0, "Enter complete file name to edit (ex: VOSKA.IMG) or enter 'q' to quit:");
        console_.locate(22, 0);
        std::string name = console_.inputText();
        if (name == "q") return false;
        fileName_ = std::move(name);
        return true;
    }

    // Draws the menu and returns 'a' to 'h', 'o' or 'q' for the key that acts.
    char menu() {
        console_.clearScreen();
        image_.open(fileName_);
        console_.clearScreen();
        console_.setColor(colors::Title, 0);
        printAt(console_, 0, 0, "VOSKA Editor");
        printAt(console_, 2, 0, "Select Editing Option");
        for (const MenuEntry& entry : entries_) printAt(console_, entry.row, 0, entry.line);
        printAt(console_, 18, 0, "(o)  Choose another image file");
        printAt(console_, 19, 0, "(q)  Quit");
        fileProblem();
        for (;;) {
            const Key key = console_.waitKey();
            char c = static_cast<char>(key.code());
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            // Signed comparison: codes 128-255 order below "a".
            const auto s = static_cast<signed char>(c);
            if (s < 'a') continue;
            if (c == 'q') return 'q';
            if (c >= 'a' && c <= 'h') return c;
            if (c == 'o') return 'o';
            if (s > 'i') continue;
            return 'q';  // only "i" is left
        }
    }

    // A file that will not open, or that is too short to be an image, is
    // said so on row 23; the menu works as ever.
    void fileProblem() {
        const std::uint8_t color = console_.color();
        const int row = console_.row();
        const int column = console_.column();
        if (!image_.isOpen()) {
            console_.setColor(colors::Error, 0);
            printAt(console_, 23, 0, fitRow("Cannot open \"" + fileName_ + "\": " + std::strerror(image_.openError())));
        } else if (const long long size = image_.size(); size >= 0 && size < ImageSize) {
            console_.setColor(colors::Command, 0);
            printAt(console_, 23, 0, fitRow(fileName_ + " holds " + std::to_string(size) +
                                         " bytes; a scenario image holds at least 45121."));
        }
        console_.setColor(color & 15, color >> 4);
        console_.locate(row, column);
    }

    int quit() {
        image_.close();
        console_.clearScreen();
        console_.printText("Thanks for using VOSKA Hex Editor!");
        console_.printText("   ");
        console_.printText(ContactLine);
        console_.newLine();
        return 0;
    }

    Console& console_;
    std::span<const MenuEntry> entries_;
    ImageFile image_;
    std::string fileName_;
};

}  // namespace

int runShell(Console& console, std::span<const MenuEntry> entries) { return Shell(console, entries).run(); }

}  // namespace voska
