/*
 * Undoes or redoes one recorded change by writing the entry's other stored bytes at its offset.
 * Before that it needs an entry, an open and writable file, the lock, a name that still leads to
 * this file, and bytes in the file equal to those the history expects. A refusal writes nothing
 * and leaves its reason for row 24. An entry that can no longer be applied is dropped, while the
 * other refusals keep it for another try.
 */
#include "editors/TakeBack.h"

#include <string>

#include "image/ImageFileLock.h"

namespace voska {

namespace {

std::string countText(std::size_t more) { return more == 0 ? "(no more)" : "(" + std::to_string(more) + " more)"; }

}  // namespace

void takeBack(TakeBack which, ImageFile& file, SaveStatus& status, EntryHistory& history, const Console& console) {
    const bool undo = which == TakeBack::Undo;
    const std::string refused = undo ? "Not undone: " : "Not redone: ";
    history.useFile(file);
    const HistoryEntry* entry = undo ? history.nextUndo() : history.nextRedo();
    if (entry == nullptr) {
        std::string line = undo ? "Nothing to undo" : "Nothing to redo";
        if (history.anotherFile()) line += ": " + status.shownName() + " is another file now than at the last entry";
        status.notice(line, colors::Command);
        return;
    }
    if (!file.isOpen()) {
        status.notice(refused + status.shownName() + " did not open (" +
                          console.glyphsOfTyped(ImageFile::systemReason(file.openError())) + ")",
                      colors::Error);
        return;
    }
    if (file.isReadOnly()) {
        status.notice(refused + status.shownName() + " is read-only (" +
                          console.glyphsOfTyped(ImageFile::systemReason(file.writeRefusal())) + ")",
                      colors::Error);
        return;
    }
    // Held, as for an entry, from the checks to the flush.
    const ImageFileLock lock(file);
    if (lock.refused()) {
        status.beingChanged(refused);
        return;
    }
    // A replaced or deleted file refuses as an entry does: row 24 says so.
    if (!status.mayWrite(file)) return;
    const auto drop = [&] { undo ? history.dropNextUndo() : history.dropNextRedo(); };
    if (undo && !entry->cannotUndo.empty()) {
        status.notice(refused + entry->what + " " + std::string(entry->cannotUndo), colors::Error);
        drop();
        return;
    }

    // For a change from 5 to 7, undo expects to find 7 and writes 5; redo expects 5 and writes 7.
    const std::string& expected = undo ? entry->after : entry->before;
    const std::string& wanted = undo ? entry->before : entry->after;
    file.seekTo(entry->offset);
    const std::string held = file.readBlock(expected.size());
    if (file.errorCode() != errorCodes::Ok) {
        status.notice(refused + entry->what + " could not be read (" +
                          console.glyphsOfTyped(ImageFile::describe(file.errorCode())) + ")",
                      colors::Error);
        return;
    }
    // Writing here would overwrite someone else's change. Dropping the entry lets the next key
    // press reach the one behind it.
    if (held != expected) {
        status.notice(refused + entry->what + " was changed outside the editor", colors::Error);
        drop();
        return;
    }
    // The read moved the file position past the block, so it has to be set again.
    file.seekTo(entry->offset);
    file.writeText(wanted, false);
    status.afterWrite(file);
    // afterWrite has noted the reason, and the entry stays next in line.
    if (file.errorCode() != errorCodes::Ok) return;
    // Worded before the history steps on, while entry is still the next one; the count is taken
    // afterwards, so it leaves this change out.
    const std::string words = undo ? "Undone: " + entry->what + " back to " + entry->beforeText
                                   : "Redone: " + entry->what + " set to " + entry->afterText;
    undo ? history.undone() : history.redone();
    status.notice(words + " " + countText(undo ? history.undoable() : history.redoable()), colors::Command);
}

}  // namespace voska
