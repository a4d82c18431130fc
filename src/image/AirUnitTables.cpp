/*
 * Looks up display texts for unit type and base codes, with bounds checks because stored bytes may
 * hold any value.
 */
#include "image/AirUnitTables.h"

namespace voska {

std::string_view unitTypeName(int code) {
    if (code < 1 || code >= static_cast<int>(UnitTypeNames.size())) return {};
    return UnitTypeNames[static_cast<std::size_t>(code)];
}

std::string unitTypeText(int code) {
    // Tested first, since unitTypeName is also empty for 0, which would then show as "0".
    if (code == 0) return {};
    const std::string_view name = unitTypeName(code);
    return name.empty() ? std::to_string(code) : std::string(name);
}

std::string_view baseName(int code) {
    if (code < 1 || code >= static_cast<int>(BaseNames.size())) return {};
    return BaseNames[static_cast<std::size_t>(code)];
}

}  // namespace voska
