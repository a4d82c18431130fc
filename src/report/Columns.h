#pragma once

#include <span>
#include <string_view>

#include "image/Field.h"

namespace voska::report {

// How a table cell shows its field's value.
enum class Show {
    Number,   // the stored number
    Name,     // the name, as UTF-8 text
    Meaning,  // what the code stands for, with the code beside it
    Group,    // a US group number, 10 x tens + ones (the field is tens)
    Heat,     // the number on a tone that darkens with the value
};

// One column of a record table: the editor's label and the field it shows.
struct Column {
    std::string_view heading;
    const Field* field;
    Show show = Show::Number;
};

// The columns of a kind's table, in the order the editor's list or screen
// shows them; empty for a kind the report shows otherwise.
std::span<const Column> columnsOf(const RecordKind& kind);

// A field's label as its editor words it ("Cannon", "Non-Operation").
std::string_view labelOf(const RecordKind& kind, const Field& field);

}  // namespace voska::report
