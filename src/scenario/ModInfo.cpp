/*
 * Keeps one table of the [mod] keys and checks the texts given for them. Each entry ties a key to
 * its ModInfo member, so that reading, writing and checking can go through the table instead of
 * naming members one by one.
 */
#include "scenario/ModInfo.h"

#include <algorithm>
#include <array>

#include "text/CodePointName.h"

namespace voska {

namespace {

constexpr std::array<ModInfoKey, 6> Keys = {{
    {"name", &ModInfo::name, true},
    {"version", &ModInfo::version, true},
    {"author", &ModInfo::author, true},
    {"description", &ModInfo::description, false},
    {"base_sha256", &ModInfo::baseSha256, true},
    {"program_version", &ModInfo::programVersion, true},
}};

// Gives the first control character that is not allowed. Line feed and tab pass in a text of
// several lines, but a carriage return is refused there too.
std::optional<char> controlIn(std::string_view text, bool oneLine) {
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and count as control
        // characters without the cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) continue;
        if (!oneLine && (c == '\n' || c == '\t')) continue;
        return c;
    }
    return std::nullopt;
}

bool isSha256Hex(std::string_view text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

}  // namespace

std::span<const ModInfoKey> modInfoKeys() { return Keys; }

// The pointer is into the constant table, so it stays valid; an unknown key gives null.
const ModInfoKey* findModInfoKey(std::string_view key) {
    const auto known = std::find_if(Keys.begin(), Keys.end(), [key](const ModInfoKey& k) { return k.key == key; });
    return known == Keys.end() ? nullptr : &*known;
}

std::string modInfoKeyList() {
    std::string keys;
    for (const ModInfoKey& k : Keys) keys += (keys.empty() ? "" : ", ") + std::string(k.key);
    return keys;
}

std::optional<std::string> modInfoProblem(const ModInfoKey& key, std::string_view text) {
    const std::string path = "mod." + std::string(key.key);
    if (const std::optional<char> control = controlIn(text, key.oneLine)) {
        return path + (key.oneLine ? " is one line of text" : " is text") + "; it holds the control character " +
               codePointName(static_cast<unsigned char>(*control));
    }
    // The member pointer tells which key this is, so the rules hold without comparing key texts.
    if (key.member == &ModInfo::name && text.empty()) return path + " is empty; a mod is known by its name";
    // An empty digest passes, as it stands for an unknown base.
    if (key.member == &ModInfo::baseSha256 && !text.empty() && !isSha256Hex(text)) {
        return path + " takes the 64 hexadecimal digits of a SHA-256";
    }
    return std::nullopt;
}

// Stops at the first problem in the table's order, where the reader checks key by key and can
// report several.
std::optional<std::string> modInfoProblem(const ModInfo& info) {
    for (const ModInfoKey& key : Keys) {
        if (std::optional<std::string> problem = modInfoProblem(key, info.*(key.member))) return problem;
    }
    return std::nullopt;
}

}  // namespace voska
