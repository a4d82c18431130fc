#include "shell/Shell.h"

#include <cerrno>
#include <optional>
#include <utility>

#include "editors/SaveStatus.h"
#include "editors/TakeBack.h"
#include "image/ImageModel.h"
#include "image/ImageFile.h"

namespace voska {

namespace {

// Without its last cell, so that a message on row 23 never scrolls.
std::string fitRow(std::string text) {
    if (text.size() > MaxInputLength) text.resize(MaxInputLength);
    return text;
}

class Shell {
public:
    Shell(Console& console, std::span<const MenuEntry> entries, const ShellOptions& options)
        : console_(console), entries_(entries), givenName_(options.imageName), history_(options.historyBound) {}

    int run() {
        title();
        for (;;) {
            if (givenName_) {
                // As if typed at the prompt, which it skips: "q" is a name here.
                fileName_ = *std::exchange(givenName_, std::nullopt);
            } else if (!selectFile()) {
                return quit();
            }
            // Another file, another history.
            history_.clear();
            for (;;) {
                const char choice = menu();
                if (choice == menu::Quit) return quit();
                if (choice == menu::OtherFile) break;
                if (const MenuEntry* entry = entryFor(choice)) entry->editor->run(console_, fileName_, history_);
            }
        }
    }

private:
    void title() {
        console_.clearScreen();
        console_.setColor(colors::Command, 0);
        console_.printLineAt(3, 0, "ZAT VOSKA SCENARIO EDITOR");
        console_.printLineAt(4, 0, "Version 1.0");
        console_.printLineAt(5, 0, CreditLine);
        console_.printLineAt(7, 0, ContactLine);
        console_.setColor(colors::Warning, 0);
        console_.printLineAt(10, 0, "Make sure CAPS LOCK is OFF");
    }

    // False when the user chose to quit.
    bool selectFile() {
        image_.close();
        console_.setColor(colors::Title, 0);
        console_.printLineAt(21, 0, "Enter complete file name to edit (ex: VOSKA.IMG) or enter 'q' to quit:");
        // What row 24 said of the last file's undo is no longer so.
        console_.setColor(colors::Blank, 0);
        console_.locate(Screen::Rows - 1, 0);
        console_.printText(std::string(MaxInputLength, ' '));
        console_.setColor(colors::Title, 0);
        console_.locate(22, 0);
        // The name exactly as typed, in the terminal's encoding: it names a
        // file, not a field of the image.
        std::string name = console_.inputTypedText();
        if (name == "q") return false;
        fileName_ = std::move(name);
        return true;
    }

    // The entry whose key this is, if any.
    const MenuEntry* entryFor(char key) const {
        for (const MenuEntry& entry : entries_) {
            if (entry.key == key) return &entry;
        }
        return nullptr;
    }

    // Draws the menu and returns the key of an entry, 'o' or 'q' for the key
    // that acts. Undo and redo act here too, and the menu is drawn again
    // with row 24 saying what they did.
    char menu() {
        SaveStatus status;
        for (;;) {
            drawMenu(status);
            for (;;) {
                const Key key = console_.waitKey();
                if (const auto which = takeBackKey(key)) {
                    takeBackHere(*which, status);
                    break;
                }
                // Whatever the extended flag: a key counts as the letter of
                // its scan code, so F7 to F10 open the editors a to d, Home
                // g and Up h, End chooses another file, and PgUp ("I") and
                // PgDn ("Q") quit. Kept as the menu has always had it; the
                // letters keys reach are kept from new editors (Shell.h).
                const char c = static_cast<char>(keys::lowerCaseLetter(key.code()));
                // "i" quits as "q" does: kept too.
                if (c == menu::Quit || c == menu::AlsoQuits) return menu::Quit;
                if (c == menu::OtherFile || entryFor(c) != nullptr) return c;
            }
        }
    }

    void drawMenu(SaveStatus& status) {
        // Cleared before the open and again after it, as the menu has always
        // been drawn: kept, and free, since the terminal is sent the screen
        // only when a key is awaited.
        console_.clearScreen();
        // Open from the first drawing on; an open that failed is tried again.
        const bool justOpened = !image_.isOpen();
        if (justOpened) image_.openForEditing(fileName_);
        console_.clearScreen();
        console_.setColor(colors::Title, 0);
        console_.printLineAt(0, 0, "VOSKA Editor");
        console_.printLineAt(2, 0, "Select Editing Option");
        for (const MenuEntry& entry : entries_) console_.printLineAt(entry.row, 0, entry.line);
        console_.printLineAt(menu::FirstShellRow, 0, "(o)  Choose another image file");
        console_.printLineAt(menu::FirstShellRow + 1, 0, "(q)  Quit");
        fileProblem(justOpened);
        status.draw(console_);
    }

    // As an editor would: the file opened again by name, the same write path.
    void takeBackHere(TakeBack which, SaveStatus& status) {
        ImageFile file;
        file.openForEditing(fileName_);
        status.afterOpen(file, console_.glyphsOfTyped(fileName_));
        voska::takeBack(which, file, status, history_, console_);
        file.close();
    }

    // Row 23 tells the state of the file at the name, as an editor would
    // open it now, when it is not a whole image open for writing: it will
    // not open, it was removed or replaced since it was chosen (the name
    // leads to no file, or to another than the shell's handle holds), it
    // is read-only, or too short. The menu works as ever.
    void fileProblem(bool justOpened) {
        const SavedCursorAndColor saved(console_);
        const std::string shownName = console_.glyphsOfTyped(fileName_);
        if (!image_.isOpen()) {
            cannotOpen(shownName, image_.openError());
            return;
        }
        ImageFile now;
        if (!justOpened) now.openForEditing(fileName_);
        const ImageFile& atName = justOpened ? image_ : now;
        if (!atName.isOpen()) {
            if (atName.openError() != ENOENT) {
                cannotOpen(shownName, atName.openError());
                return;
            }
            console_.setColor(colors::Error, 0);
            console_.printLineAt(23, 0, fitRow(shownName + " was removed or renamed since it was chosen"));
            return;
        }
        const std::optional<FileIdentity> chosen = image_.identity();
        const std::optional<FileIdentity> named = atName.identity();
        if (chosen && named && *chosen != *named) {
            console_.setColor(colors::Command, 0);
            console_.printLineAt(23, 0, fitRow(shownName + " was replaced by another file since it was chosen"));
            return;
        }
        const long long size = atName.size();
        const bool isShort = size >= 0 && size < ImageSize;
        if (atName.isReadOnly()) {
            console_.setColor(colors::Command, 0);
            const std::string readOnly =
                shownName + " is read-only (" +
                console_.glyphsOfTyped(ImageFile::systemReason(atName.writeRefusal())) + ")";
            console_.printLineAt(23, 0,
                                 fitRow(isShort ? readOnly + " and holds only " + std::to_string(size) + " of " +
                                                      std::to_string(ImageSize) + " bytes"
                                                : readOnly + ": values shown, changes refused"));
        } else if (isShort) {
            console_.setColor(colors::Command, 0);
            console_.printLineAt(23, 0, fitRow(shownName + " holds " + std::to_string(size) +
                                                " bytes; a scenario image holds at least " + std::to_string(ImageSize) +
                                                "."));
        }
    }

    void cannotOpen(const std::string& shownName, int error) {
        console_.setColor(colors::Error, 0);
        const std::string reason = console_.glyphsOfTyped(ImageFile::systemReason(error));
        console_.printLineAt(23, 0, fitRow("Cannot open \"" + shownName + "\": " + reason));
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
    std::optional<std::string> givenName_;
    ImageFile image_;
    std::string fileName_;
    // This run's entries in the file chosen.
    EntryHistory history_;
};

}  // namespace

int runShell(Console& console, std::span<const MenuEntry> entries, const ShellOptions& options) {
    return Shell(console, entries, options).run();
}

}  // namespace voska
