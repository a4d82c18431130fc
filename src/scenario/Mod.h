#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/ModInfo.h"
#include "scenario/Patch.h"
#include "scenario/ScenarioValues.h"
#include "scenario/TextPosition.h"

namespace voska {

// A mod: a TOML text with a [mod] table that says what it is, then the
// fields it changes, each with the value it sets and the value it was made
// over, both exactly as images hold them (scenario/ExactValue.h):
//
//   [mod]
//   name = "Long-range escorts"
//   version = "1.1"
//   base_sha256 = "9f86d0..."
//
//   # Aircraft 3: B-24J
//   [aircraft.3]
//   speed = { value = 160, base = 150 }
//   name = { value = "B-24J", base = "B-24D" }
//
// The keys are a patch's, so a field reads as it does in a dump.

// One field of a mod. In a fold of several mods, `valueMod` is the mod whose
// value it is and `baseMod` the mod whose base it is (the first of a chain);
// both 0 in a single mod.
struct ModField {
    std::size_t slot;
    FieldValue value;
    FieldValue base;
    TextPosition at;  // where its value stands in valueMod's text
    std::size_t valueMod = 0;
    std::size_t baseMod = 0;
};

struct Mod {
    ModInfo info;
    std::vector<ModField> fields;  // in the image's order, each slot once
};

struct ModRead {
    Mod mod;
    std::vector<Diagnostic> errors;  // empty when the whole text is a mod; the first ListedErrors
    std::size_t moreErrors = 0;      // past the errors listed, only counted
};

// A mod's text read strictly, as patches are: every key known, every value
// of its field's kind (a byte 0-255, a name of code page 437 characters that
// fits its field), both value and base given.
ModRead readMod(std::string_view text);

// A patch or a mod, told apart by a [mod] table: the text tools take both.
struct PatchOrMod {
    bool isMod = false;
    PatchRead patch;  // when not a mod
    ModRead mod;      // when a mod
};
PatchOrMod readPatchOrMod(std::string_view text);

}  // namespace voska
