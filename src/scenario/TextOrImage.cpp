/*
 * Decides from the bytes alone whether a file is a text form or an image. isTextForm rules out
 * NULs and bad UTF-8 first, then judges the first line that isn't blank; isImageGivenAsPatch
 * builds on it and asks for more before it calls bytes an image.
 */
#include "scenario/TextOrImage.h"

#include "image/ImageModel.h"
#include "scenario/Patch.h"
#include "text/Utf8.h"

namespace voska {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isKeyCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// "KEY =", the key bare, quoted or dotted as TOML writes it.
bool startsWithKey(std::string_view line) {
    // Each turn takes one part of the key; a dot leads to the next part, and anything else must be
    // the "=". In a."b c" = 1 the turns take a, then "b c", then find the "=".
    std::size_t i = 0;
    bool any = false;
    while (i < line.size()) {
        if (line[i] == '"' || line[i] == '\'') {
            const std::size_t close = line.find(line[i], i + 1);
            if (close == std::string_view::npos) return false;
            i = close + 1;
            any = true;
        } else if (isKeyCharacter(line[i])) {
            while (i < line.size() && isKeyCharacter(line[i])) ++i;
            any = true;
        } else {
            return false;
        }
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i < line.size() && line[i] == '.') {
            ++i;
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
            continue;
        }
        return any && i < line.size() && line[i] == '=';
    }
    return false;
}

}  // namespace

bool isTextForm(std::string_view bytes, bool cut) {
    if (bytes.find('\0') != std::string_view::npos) return false;
    if (const std::optional<std::size_t> bad = invalidUtf8At(bytes)) {
        // Only a character that the cut left unfinished, in the last three
        // bytes.
        if (!cut || bytes.size() - *bad > 3) return false;
        // The unfinished character is dropped so that the rest is judged as whole text.
        bytes = bytes.substr(0, *bad);
    }
    if (bytes.starts_with("\xEF\xBB\xBF")) return true;
    std::size_t start = 0;
    while (start < bytes.size() && isBlank(bytes[start])) ++start;
    const std::string_view rest = bytes.substr(start);
    // Empty or wholly blank bytes are no text form.
    if (rest.empty()) return false;
    if (rest.front() == '#' || rest.front() == '[') return true;
    const std::string_view line = rest.substr(0, rest.find('\n'));
    return startsWithKey(line) || looksLikeCsv(line);
}

bool isImageGivenAsPatch(std::string_view bytes) {
    if (bytes.size() < static_cast<std::size_t>(ImageSize) || isTextForm(bytes)) return false;
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return false;
    // Text in another encoding also fails isTextForm; without a NUL it is left to readPatch, which
    // reports the bad byte.
    return bytes.find('\0') != std::string_view::npos;
}

}  // namespace voska
