#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "image/ImageFile.h"
#include "image/SystemFile.h"

namespace voska {

// One accepted entry as it can be taken back: where it wrote, the bytes its
// write replaced and the bytes it wrote, the file it wrote them into, and
// its words, made as it was accepted.
struct HistoryEntry {
    std::uint32_t offset = 0;
    std::string before;  // fewer than `after` when the write made the file longer
    std::string after;
    std::optional<FileIdentity> file;
    std::string what;        // "aircraft 3 Speed"
    std::string beforeText;  // "150", or a name in quotes
    std::string afterText;
    // Why the entry cannot be undone, if it cannot ("grew the file ...").
    std::string_view cannotUndo;
};

// This run's accepted entries in the one file being edited, across all the
// editors, oldest first: those before the cursor can be undone (the latest
// first), those after it redone. Memory only, and bounded: past the bound
// the oldest entry is dropped. The shell keeps it for as long as the file
// is the one chosen.
class EntryHistory {
public:
    static constexpr std::size_t DefaultBound = 100'000;

    explicit EntryHistory(std::size_t bound = DefaultBound) : bound_(bound == 0 ? 1 : bound) {}

    // A new entry: what could be redone is gone.
    void record(HistoryEntry entry);
    // Everything forgotten, for another file.
    void clear();
    // The file now open by the name: when it is another file than the one
    // the entries were made in, the history starts anew (anotherFile() then
    // says so until the next entry).
    void useFile(const ImageFile& file);
    bool anotherFile() const { return anotherFile_; }

    std::size_t undoable() const { return done_; }
    std::size_t redoable() const { return entries_.size() - done_; }
    // The entry an undo or a redo would take; nothing when there is none.
    const HistoryEntry* nextUndo() const { return done_ > 0 ? &entries_[done_ - 1] : nullptr; }
    const HistoryEntry* nextRedo() const { return done_ < entries_.size() ? &entries_[done_] : nullptr; }
    // The entry taken back was written; it moves to the other side.
    void undone();
    void redone();
    // The entry cannot be taken back any more (the file holds other bytes
    // there now): it leaves the history.
    void dropNextUndo();
    void dropNextRedo();

private:
    std::size_t bound_;
    std::deque<HistoryEntry> entries_;
    std::size_t done_ = 0;
    bool anotherFile_ = false;
};

}  // namespace voska
