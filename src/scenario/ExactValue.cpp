/*
 * Carries a field between the image and TOML text with every byte accounted for. readExact gives a
 * name at its field's full width, exactToml leaves out the NULs at its end, and exactName pads
 * them back, so names from either side compare at equal length.
 */
#include "scenario/ExactValue.h"

#include "scenario/TextForms.h"
#include "text/Cp437.h"
#include "text/CodePointName.h"

namespace voska {

FieldValue readExact(ImageBytes& image, std::size_t slot) {
    const FieldRef ref = refOf(slot);
    image.seekTo(ref.offset());
    if (!ref.field->isName()) return static_cast<long long>(image.readByte());
    std::string bytes = image.readBlock(ref.field->width);
    // Forces the full width whatever length the block came back with.
    bytes.resize(ref.field->width, '\0');
    return bytes;
}

std::string exactToml(const FieldValue& value) {
    if (!isName(value)) return tomlValue(value);
    std::string_view bytes = std::get<std::string>(value);
    while (!bytes.empty() && bytes.back() == '\0') bytes.remove_suffix(1);
    // The NULs stay NUL characters here, which tomlString escapes; every
    // other byte is its glyph, as in a dump.
    std::string utf8;
    // Converted byte by byte so that a NUL inside the name can be kept apart from the glyphs.
    for (const char byte : bytes) {
        if (byte == '\0') {
            utf8.push_back('\0');
        } else {
            utf8 += cp437ToUtf8(std::string_view(&byte, 1));
        }
    }
    return tomlString(utf8);
}

ExactName exactName(std::string_view utf8, std::uint32_t width) {
    std::string bytes;
    while (true) {
        const std::size_t nul = utf8.find('\0');
        // Without a further NUL, substr takes the whole rest. "AB", NUL, "C" is converted as two
        // parts with the NUL put back between them.
        const NameBytes part = utf8ToCp437(utf8.substr(0, nul));
        if (!part.bytes) {
            return {std::nullopt, "the character " + codePointName(part.missing) +
                                      " has no code page 437 form, so no name can hold it"};
        }
        bytes += *part.bytes;
        if (nul == std::string_view::npos) break;
        bytes.push_back('\0');
        utf8.remove_prefix(nul + 1);
    }
    // Measured after conversion, so an accented letter counts as one byte. A name that fills the
    // field exactly is accepted, with no NUL after it.
    if (bytes.size() > width) {
        return {std::nullopt, "the name holds " + std::to_string(bytes.size()) + " bytes; its field holds " +
                                  std::to_string(width)};
    }
    bytes.resize(width, '\0');
    return {std::move(bytes), {}};
}

}  // namespace voska
