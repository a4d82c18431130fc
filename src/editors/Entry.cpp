#include "editors/Entry.h"

#include "editors/ValueWords.h"
#include "image/FieldAccess.h"
#include "image/ImageFileLock.h"

namespace voska {

void saveEntry(ImageFile& file, SaveStatus& status, EntryHistory& history, const Field& field, int record,
               const FieldValue& typed, std::string what) {
    // From the check that the name still leads here to the flush: another
    // writer's bytes never land between this entry's read and its write.
    const ImageFileLock lock(file);
    if (lock.refused()) {
        status.beingChanged("Not saved: ");
        return;
    }
    if (!status.mayWrite(file)) return;
    const FieldValue stored =
        field.isName() ? typed : FieldValue(static_cast<long long>(field.range.clamp(std::get<long long>(typed))));
    // The field as it is, in one read: the bytes the write replaces, and
    // the old value for the history's words.
    file.seekTo(field.offset(record));
    const std::string held = file.readBlock(field.width);
    const bool heldRead = file.errorCode() == errorCodes::Ok;
    writeField(file, field, record, stored);
    status.afterWrite(file);
    if (!file.isOpen() || file.errorCode() != errorCodes::Ok) return;

    HistoryEntry entry;
    entry.offset = field.offset(record);
    entry.after = fieldBytes(field, stored);
    entry.before = held.substr(0, entry.after.size());
    // Written as every entry is, but the same bytes again are no change to
    // take back.
    if (heldRead && entry.before == entry.after) return;
    entry.file = file.identity();
    entry.what = std::move(what);
    // What the file holds, not what was typed: a name cut to its field.
    entry.beforeText = valueWords(file, field, held);
    entry.afterText = valueWords(file, field, entry.after);
    if (!heldRead) {
        entry.cannotUndo = "could not be read before it was written";
    } else if (entry.before.size() < entry.after.size()) {
        entry.cannotUndo = "grew the file, which is never shortened";
    }
    history.record(std::move(entry));
}

std::string entryWords(std::string_view editor, int record, std::string_view label) {
    // "(f)  Speed:" is "Speed".
    if (label.size() >= 3 && label[0] == '(' && label[2] == ')') label.remove_prefix(3);
    while (!label.empty() && label.front() == ' ') label.remove_prefix(1);
    while (!label.empty() && (label.back() == ':' || label.back() == ' ')) label.remove_suffix(1);
    std::string words(editor);
    if (record > 0) words += ' ' + std::to_string(record);
    return words + ' ' + std::string(label);
}

}  // namespace voska
