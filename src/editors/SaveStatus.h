#pragma once

#include <optional>
#include <string>

#include "console/Console.h"
#include "image/ImageFile.h"

namespace voska {

// Whether the editor's entries reach the file. A file that did not open, or
// a write that failed, must not pass for saved: draw() then shows the reason
// on row 24 until the next write succeeds.
class SaveStatus {
public:
    // shownName: the file's name as the screen shows it.
    void afterOpen(const ImageFile& file, std::string shownName);
    // Before a write: false, with the reason noted, when the name no longer
    // leads to the file open here (replaced or deleted). Nothing may be
    // written then: it would go into a file nobody can reach.
    bool mayWrite(const ImageFile& file);
    // At each drawing, so that the old file's values never pass for the
    // file at that name.
    void checkFile(const ImageFile& file) { mayWrite(file); }
    void afterWrite(const ImageFile& file);
    // Row 24, colour 12, without scrolling; the console's colour and cursor
    // are left as they were.
    void draw(Console& console) const;
    // Wipes row 24 to blank grey cells while there is a line to show, so
    // that line input there does not echo over it; colour and cursor are
    // left as they were.
    void erase(Console& console) const;

private:
    bool unsaved() const { return replaced_ || reason_.has_value(); }

    // Why the last write did not land (or the open failed), as the system
    // or ImageFile words it, in the terminal's encoding.
    std::optional<std::string> reason_;
    // The name no longer leads to the open file; nothing can land now.
    bool replaced_ = false;
    std::string shownName_;
};

}  // namespace voska
