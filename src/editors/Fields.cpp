/*
 * Stores a typed value in a record's field, and gathers a record's byte fields in an array for
 * drawing.
 */
#include "editors/Fields.h"

#include "image/FieldAccess.h"

namespace voska {

void saveEntry(ImageFile& file, SaveStatus& status, const Field& field, int record, const FieldValue& typed) {
    if (!status.mayWrite(file)) return;
    if (field.isName()) {
        writeField(file, field, record, typed);
    } else {
        writeField(file, field, record, static_cast<long long>(field.range.clamp(std::get<long long>(typed))));
    }
    status.afterWrite(file);
}

RecordBytes::RecordBytes(ImageFile& file, const RecordKind& kind, int record) : kind_(kind) {
    for (const Field& field : kind.fields) {
        // Name fields are skipped, so their places keep the 0 the array was initialised with.
        if (!field.isName()) bytes_[kind.indexOf(field)] = readByteField(file, field, record);
    }
}

}  // namespace voska
