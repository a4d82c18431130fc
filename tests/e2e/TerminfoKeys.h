#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace voska::e2e {

// A key as terminfo names it, and the PC code the program must see for it.
struct KeyCap {
    std::string label;  // "Shift+F3"
    std::string cap;    // "kf15"
    std::uint8_t pcCode;
};

// The cursor and editing keys, F1-F10 and Shift/Ctrl/Alt+F1-F10, in that
// order, with their terminfo capability names.
const std::vector<KeyCap>& pcKeyCaps();

// The key strings of one terminal type, read from its terminfo entry the way
// the program reads them, so that a test sends what that terminal sends; and
// the strings that turn the keypad's application mode on and off (smkx,
// rmkx), so that a test can tell which mode the program left.
class TerminfoKeys {
public:
    explicit TerminfoKeys(const std::string& term);

    // The bytes of a capability, or nothing when the entry lacks it.
    std::optional<std::string> get(const std::string& cap) const;
    const std::string& term() const { return term_; }

private:
    std::string term_;
    std::map<std::string, std::string> strings_;
};

}  // namespace voska::e2e
