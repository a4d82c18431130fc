#include "editors/Fields.h"

namespace voska {

std::uint8_t readField(ImageFile& file, std::uint32_t offset) {
    file.seekTo(offset);
    return file.readByte();
}

void writeField(ImageFile& file, SaveStatus& status, std::uint32_t offset, int value, int low, int high) {
    file.seekTo(offset);
    file.writeByte(static_cast<std::uint8_t>(clampValue(value, low, high)));
    status.afterWrite(file);
}

void printAt(Console& console, int row, int column, std::string_view text) {
    console.locate(row, column);
    console.printText(text);
    console.newLine();
}

}  // namespace voska
