/*
 * Reads and writes fixed-width names at plain offsets in an open file, seeking before each access.
 */
#include "image/NameField.h"

#include "image/AircraftTables.h"

namespace voska {

std::string readName(ImageFile& file, std::uint32_t offset, std::size_t width) {
    file.seekTo(offset);
    std::string text = file.readText();
    if (text.size() > width) text.resize(width);
    return text;
}

void writeName(ImageFile& file, std::uint32_t offset, std::size_t width, std::string_view text) {
    file.seekTo(offset);
    // With width 4, "ABCDE" is stored as "ABCD" without a NUL, and "AB" as three bytes, NUL
    // included.
    if (text.size() >= width) {
        file.writeText(text.substr(0, width), false);
    } else {
        file.writeText(text, true);
    }
}

std::string readAircraftName(ImageFile& file, int type) {
    return readName(file, AircraftNameTable.entry(type), AircraftNameWidth);
}

}  // namespace voska
