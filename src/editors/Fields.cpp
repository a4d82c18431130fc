#include "editors/Fields.h"

namespace voska {

std::uint8_t readField(ImageFile& file, std::uint32_t offset) {
    file.seekTo(offset);
    return file.readByte();
}

void writeField(ImageFile& file, SaveStatus& status, const Field& field, int record, int value) {
    if (!status.mayWrite(file)) return;
    file.seekTo(field.offset(record));
    file.writeByte(static_cast<std::uint8_t>(field.range.clamp(value)));
    status.afterWrite(file);
}

}  // namespace voska
