#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/ErrorList.h"
#include "scenario/ScenarioValues.h"
#include "scenario/TextPosition.h"

namespace voska {

// One field a patch names, with its value as given (a name already in code
// page 437) and where the value stands in the text.
struct PatchEntry {
    std::size_t slot;
    FieldValue value;
    TextPosition at;
};

// The fields a dump, or any part of one, names, in the image's order, each
// once.
struct Patch {
    std::vector<PatchEntry> entries;
    ScenarioValues values() const;
};

struct PatchRead {
    Patch patch;
    std::vector<Diagnostic> errors;  // empty when the whole text is a patch
    std::size_t moreErrors = 0;      // past the errors listed, only counted
};

// A dump or a part of one, as TOML or as the CSV of one record kind, told
// apart by the content: CSV starts with a kind's name and a separator.
PatchRead readPatch(std::string_view text);
PatchRead readTomlPatch(std::string_view text);
PatchRead readCsvPatch(std::string_view text);
bool looksLikeCsv(std::string_view text);

// Checks one value against its field as a reader finds it: a number for a
// byte, a name with a code page 437 form for a name. Shared by the readers.
class PatchBuilder {
public:
    void number(std::size_t slot, long long value, TextPosition at);
    void name(std::size_t slot, std::string_view utf8, TextPosition at);
    void error(TextPosition at, std::string message);
    // Sorted into the image's order.
    PatchRead finish();

private:
    // True, with the error said, when the slot was given before: a text of
    // repeated rows keeps one entry per field, however long it is.
    bool givenBefore(std::size_t slot, TextPosition at);

    PatchRead read_;
    ErrorList errors_;
    std::vector<std::optional<TextPosition>> firstAt_;  // by slot, once one is given
};

}  // namespace voska
