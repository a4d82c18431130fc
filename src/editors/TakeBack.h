#pragma once

#include <optional>

#include "console/Console.h"
#include "console/Key.h"
#include "editors/EntryHistory.h"
#include "editors/SaveStatus.h"
#include "image/ImageFile.h"

namespace voska {

enum class TakeBack { Undo, Redo };

// The undo and redo keys, in every editor's key loop and at the menu. They
// are told by the extended flag, unlike every other key: Ctrl+V and Ctrl+R
// share their codes and do nothing.
inline std::optional<TakeBack> takeBackKey(const Key& key) {
    if (!key.extended) return std::nullopt;
    if (key.code() == keys::Undo) return TakeBack::Undo;
    if (key.code() == keys::Redo) return TakeBack::Redo;
    return std::nullopt;
}

// Undo writes back the bytes that the history's latest entry replaced; redo
// writes an undone entry's bytes again. Each goes through the file open here
// as an entry does (under the writers' lock, the name must still lead to it,
// the write is flushed, a failure is row 24's line), and only while the file holds at the place the
// bytes this run left there: bytes another program changed since are never
// written over, and the entry leaves the history. The status gets the line
// that says what became of it.
void takeBack(TakeBack which, ImageFile& file, SaveStatus& status, EntryHistory& history, const Console& console);

}  // namespace voska
