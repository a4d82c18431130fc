#include "image/AirUnitTables.h"

#include <array>

namespace voska {

std::string_view unitTypeName(int code) {
    static constexpr std::array<std::string_view, 18> Names = {
        "", "BG", "FG", "JG", "JGr", "SG", "SKG", "KGJ", "EJG", "ZG", "KG", "JV", "NJG", "EKG", "IJG", "RJG", "HJG", "BJG"};
    if (code < 1 || code >= static_cast<int>(Names.size())) return {};
    return Names[static_cast<std::size_t>(code)];
}

std::string unitTypeText(int code) {
    if (code == 0) return {};
    const std::string_view name = unitTypeName(code);
    return name.empty() ? std::to_string(code) : std::string(name);
}

std::string_view baseName(int code) {
    static constexpr std::array<std::string_view, 5> Names = {"", "England", "Italy", "Tunisia", "Libya"};
    if (code < 1 || code >= static_cast<int>(Names.size())) return {};
    return Names[static_cast<std::size_t>(code)];
}

}  // namespace voska
