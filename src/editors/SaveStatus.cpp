#include "editors/SaveStatus.h"

namespace voska {

namespace {

constexpr std::string_view Heading = "Changes are not saved: ";
constexpr std::string_view ReplacedEnding = " was replaced or deleted; Esc and open it again";
constexpr std::string_view BeingChangedEnding = " is being changed by another program";

// With the name where the line has room for it (VOSKA.IMG has), otherwise
// "the file": the user knows which one, and the reason must not be cut off.
std::string nameThatFits(const std::string& name, std::string_view heading, std::string_view ending) {
    const std::size_t room = MaxInputLength - heading.size() - ending.size();
    return name.size() <= room ? name : std::string("the file");
}

std::string replacedReason(const std::string& name) {
    return nameThatFits(name, Heading, ReplacedEnding) + std::string(ReplacedEnding);
}

// Stops short of the last cell, whose write would scroll the screen.
std::string fitted(std::string line) {
    if (line.size() > MaxInputLength) line.resize(MaxInputLength);
    return line;
}

}  // namespace

void SaveStatus::afterOpen(const ImageFile& file, std::string shownName) {
    shownName_ = std::move(shownName);
    replaced_ = false;
    notice_.reset();
    readOnlyReason_.reset();
    if (file.isOpen()) {
        reason_.reset();
        if (file.isReadOnly()) readOnlyReason_ = ImageFile::systemReason(file.writeRefusal());
    } else {
        reason_ = ImageFile::systemReason(file.openError());
    }
}

bool SaveStatus::refusesChanges(const ImageFile& file, const Console& console) {
    if (!file.isReadOnly() || !readOnlyReason_) return false;
    notice("Not changed: " + shownName_ + " is read-only (" + console.glyphsOfTyped(*readOnlyReason_) + ")",
           colors::Error);
    return true;
}

void SaveStatus::notice(std::string line, int color) { notice_ = Notice{std::move(line), color}; }

void SaveStatus::beingChanged(std::string_view refused) {
    notice(std::string(refused) + nameThatFits(shownName_, refused, BeingChangedEnding) +
               std::string(BeingChangedEnding),
           colors::Error);
}

bool SaveStatus::mayWrite(const ImageFile& file) {
    // A file that did not open has its reason noted already, and writes to
    // it change nothing.
    if (!file.isOpen()) return true;
    if (file.stillAtName()) return true;
    replaced_ = true;
    return false;
}

void SaveStatus::afterWrite(const ImageFile& file) {
    if (!file.isOpen()) {
        // Keep the open's reason: it says why, "not open" does not.
        if (!reason_) reason_ = ImageFile::describe(file.errorCode());
        return;
    }
    if (file.errorCode() == errorCodes::Ok) {
        reason_.reset();
    } else {
        reason_ = ImageFile::describe(file.errorCode());
    }
}

void SaveStatus::draw(Console& console) {
    lineShown_ = notice_.has_value() || unsaved();
    if (!lineShown_) return;
    const SavedCursorAndColor saved(console);
    console.locate(Screen::Rows - 1, 0);
    if (notice_) {
        console.setColor(notice_->color, 0);
        console.printText(fitted(notice_->line));
        notice_.reset();
        return;
    }
    console.setColor(colors::Error, 0);
    console.printText(fitted(std::string(Heading) +
                             (replaced_ ? replacedReason(shownName_) : console.glyphsOfTyped(*reason_))));
}

void SaveStatus::erase(Console& console) const {
    if (!lineShown_) return;
    const SavedCursorAndColor saved(console);
    console.locate(Screen::Rows - 1, 0);
    console.setColor(colors::Blank, 0);
    // The line never reaches the last cell, and writing it would scroll.
    console.printText(std::string(Screen::Columns - 1, ' '));
}

}  // namespace voska
