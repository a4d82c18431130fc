/*
 * Fills a record's byte table by reading each non-name field from the file, in the kind's order.
 */
#include "editors/RecordBytes.h"

#include "image/FieldAccess.h"

namespace voska {

RecordBytes::RecordBytes(ImageFile& file, const RecordKind& kind, int record) : kind_(kind) {
    for (const Field& field : kind.fields) {
        if (!field.isName()) bytes_[kind.indexOf(field)] = readByteField(file, field, record);
    }
}

}  // namespace voska
