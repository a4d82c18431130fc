#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace voska {

// What a mod says of itself, its [mod] table.
struct ModInfo {
    std::string name;            // required, one line
    std::string version;         // one line, may be empty
    std::string author;          // one line, may be empty
    std::string description;     // may span lines
    std::string baseSha256;      // the base image's whole file, 64 hex digits; empty when unknown
    std::string programVersion;  // the voska-image that wrote it; empty when unknown
};

// The table's keys, in the order a mod is written with.
struct ModInfoKey {
    std::string_view key;
    std::string ModInfo::*member;
    bool oneLine;
};
std::span<const ModInfoKey> modInfoKeys();
const ModInfoKey* findModInfoKey(std::string_view key);
std::string modInfoKeyList();  // "name, version, ..."

// What is wrong with a text for a key, in words, if anything: an empty
// name, a line end or another control character in a one-line text (a
// description may hold line ends and tabs), a base_sha256 that is not 64
// hexadecimal digits. The reader says it at the text; the command that
// makes a mod asks before it writes one its reader would refuse.
std::optional<std::string> modInfoProblem(const ModInfoKey& key, std::string_view text);
std::optional<std::string> modInfoProblem(const ModInfo& info);

}  // namespace voska
