#pragma once

#include <span>
#include <string_view>

#include "image/Field.h"

namespace voska {

// One row of an editor's screen, as the screen reads: the letter that edits
// it, the row it is drawn on, its label at column 0 ("(f)  Speed:"), the
// prompt that asks for its value, and the field it shows. How the value is
// drawn follows from the field: a name, a number, or a code with its meaning.
struct FieldRow {
    char letter;
    int row;
    std::string_view label;
    std::string_view prompt;
    const Field* field;
};

// The row of a screen whose key is that letter, or nothing.
constexpr const FieldRow* findRow(std::span<const FieldRow> rows, char letter) {
    for (const FieldRow& row : rows) {
        if (row.letter == letter) return &row;
    }
    return nullptr;
}

}  // namespace voska
