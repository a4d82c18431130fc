#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "image/ImageBytes.h"
#include "scenario/ScenarioValues.h"

namespace voska {

// A field exactly as the image holds it, for mods: a byte's number (0 to
// 255, never clamped), or every byte of a name's field, the NUL and the
// bytes after it included (a string of the field's width). A mod carries
// these, so that taking it out puts back every byte it changed.

// Past the image's end the bytes read as 0, as the editors show them.
FieldValue readExact(ImageBytes& image, std::size_t slot);

// A value as a mod writes it in TOML: the number, or the name's bytes as
// code page 437 glyphs in UTF-8 like a dump's, each NUL as \u0000, and the
// NULs that end the field left out (the reader puts them back).
std::string exactToml(const FieldValue& value);

// The bytes of a name given in a mod's UTF-8 text: each character's code
// page 437 byte, a U+0000 as a NUL, and NULs to the field's width. Nothing,
// and the reason, when a character has no byte or the text is too long.
struct ExactName {
    std::optional<std::string> bytes;
    std::string error;
};
ExactName exactName(std::string_view utf8, std::uint32_t width);

}  // namespace voska
