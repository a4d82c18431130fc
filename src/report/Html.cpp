#include "report/Html.h"

#include <cstdio>

#include "text/Markup.h"
#include "text/PrintableText.h"

namespace voska::html {

std::string number(long long value) { return std::to_string(value); }

std::string decimal(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    return buffer;
}

std::string isolatedName(std::string_view name) { return "<bdi>" + escapeMarkup(printableText(name)) + "</bdi>"; }

std::string isolatedNameText(std::string_view name) {
    // U+2068 FIRST STRONG ISOLATE ... U+2069 POP DIRECTIONAL ISOLATE; the
    // name cannot hold either, printableText escapes them.
    return "\u2068" + printableText(name) + "\u2069";
}

}  // namespace voska::html
