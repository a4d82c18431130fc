/*
 * Keeps the run's entries in one deque split by done_: entries below that index can be undone,
 * those from it on redone, so an undo or redo moves only the index, while recording, dropping and
 * clearing change the deque too.
 */
#include "editors/EntryHistory.h"

namespace voska {

void EntryHistory::record(HistoryEntry entry) {
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(done_), entries_.end());
    entries_.push_back(std::move(entry));
    if (entries_.size() > bound_) entries_.pop_front();
    // Taken from the size after the oldest entry may have been dropped, so the cursor stays at the
    // end.
    done_ = entries_.size();
    anotherFile_ = false;
}

void EntryHistory::clear() {
    entries_.clear();
    done_ = 0;
    anotherFile_ = false;
}

void EntryHistory::useFile(const ImageFile& open) {
    // Nothing to compare costs nothing; a file that did not open leads
    // nowhere yet, and nothing is known against it.
    if (entries_.empty()) return;
    const std::optional<FileIdentity> file = open.identity();
    if (!file || entries_.back().file == file) return;
    clear();
    anotherFile_ = true;
}

void EntryHistory::undone() {
    if (done_ > 0) --done_;
}

void EntryHistory::redone() {
    if (done_ < entries_.size()) ++done_;
}

void EntryHistory::dropNextUndo() {
    if (done_ == 0) return;
    // With done_ at 3 this removes index 2, and the step down keeps the redoable entries right
    // after the cursor.
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(done_ - 1));
    --done_;
}

void EntryHistory::dropNextRedo() {
    if (done_ < entries_.size()) entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(done_));
}

}  // namespace voska
