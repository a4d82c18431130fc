#include "editors/Fields.h"

namespace voska {

std::uint8_t readField(ImageFile& file, std::uint32_t offset) {
    file.seekTo(offset);
    return file.readByte();
}

void writeField(ImageFile& file, SaveStatus& status, std::uint32_t offset, int value, int low, int high) {
    if (!status.mayWrite(file)) return;
    file.seekTo(offset);
    file.writeByte(static_cast<std::uint8_t>(clampValue(value, low, high)));
    status.afterWrite(file);
}

}  // namespace voska
