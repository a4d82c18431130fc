#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/Console.h"
#include "image/ImageFile.h"

namespace voska {

// Row 24 of a screen, the line that tells what became of the entries.
// Whether the editor's entries reach the file: a file that did not open, or
// a write that failed, must not pass for saved, and draw() then shows the
// reason until the next write succeeds. A notice (an entry undone, a change
// refused) shows at the next drawing only.
class SaveStatus {
public:
    // shownName: the file's name as the screen shows it.
    void afterOpen(const ImageFile& file, std::string shownName);
    // A file open for reading only refuses every change: true, with the
    // reason as the next notice, before any value is asked for.
    bool refusesChanges(const ImageFile& file, const Console& console);
    // Before a write: false, with the reason noted, when the name no longer
    // leads to the file open here (replaced or deleted). Nothing may be
    // written then: it would go into a file nobody can reach.
    bool mayWrite(const ImageFile& file);
    // At each drawing, so that the old file's values never pass for the
    // file at that name.
    void checkFile(const ImageFile& file) { mayWrite(file); }
    void afterWrite(const ImageFile& file);
    // A line for the next drawing, in its colour, over the not-saved line.
    void notice(std::string line, int color);
    // Another program held the file's writers' lock all the while: the
    // change was not made. `refused` begins the line ("Not saved: ").
    void beingChanged(std::string_view refused);
    // Row 24 without scrolling: the notice, or else the not-saved line in
    // colour 12; the console's colour and cursor are left as they were.
    void draw(Console& console);
    // Wipes row 24 to blank grey cells when the last drawing put a line
    // there, so that line input there does not echo over it; colour and
    // cursor are left as they were.
    void erase(Console& console) const;

    const std::string& shownName() const { return shownName_; }

private:
    bool unsaved() const { return replaced_ || reason_.has_value(); }

    // Why the last write did not land (or the open failed), as the system
    // or ImageFile words it, in the terminal's encoding.
    std::optional<std::string> reason_;
    // The name no longer leads to the open file; nothing can land now.
    bool replaced_ = false;
    std::string shownName_;
    // Why the file is open for reading only, as the system words it.
    std::optional<std::string> readOnlyReason_;
    struct Notice {
        std::string line;
        int color;
    };
    std::optional<Notice> notice_;
    bool lineShown_ = false;
};

}  // namespace voska
