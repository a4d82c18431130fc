#pragma once

#include <string>
#include <string_view>

#include "image/ImageModel.h"
#include "scenario/ScenarioHarness.h"

namespace voska::test {

// Names made of every character HTML gives a meaning to: as markup, as an
// entity, and as the end of an attribute, quoted either way.
inline constexpr std::string_view MarkupTarget = "<s>XSS</s>";  // ten bytes, a whole target name
inline constexpr std::string_view QuotingAircraft = "\"'&<>\"";   // six bytes, a whole aircraft name

// The sample image with those names as target 1 and aircraft 3.
inline Bytes imageWithMarkupNames() {
    Bytes bytes = sampleImage();
    putText(bytes, TargetKind.field("name").offset(1), MarkupTarget);
    putText(bytes, AircraftKind.field("name").offset(3), QuotingAircraft);
    return bytes;
}

// How often `part` stands in `text`.
inline std::size_t occurrences(std::string_view text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

}  // namespace voska::test
