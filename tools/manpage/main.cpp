// voska-image-manpage TEMPLATE OUTPUT: writes the voska-image manual page,
// the template's "@FIELDS@" line replaced by every table and key of the
// text forms with where each field lies, from the same field map that
// `voska-image layout` prints, so the page cannot drift from the program.
#include <cctype>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "image/ImageModel.h"
#include "scenario/Layout.h"

using namespace voska;

namespace {

std::string sentence(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, which a plain char can hold for bytes above 127.
    if (!out.empty()) out.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(out.front())));
    return out;
}

// Text as troff shows it: backslashes and hyphens escaped, no line that
// starts with a control character.
std::string roff(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') {
            // A bare backslash would start a troff escape; \e prints one instead.
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    // The zero-width \& keeps a leading period or apostrophe from being read as a request. Only
    // the first character of the text is looked at, so this covers a text of one line.
    if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
    return out;
}

std::string whereText(const LayoutRow& row) {
    std::string text = "Offset " + std::to_string(row.offset) + " (" + hexOffset(row.offset) + ")";
    // A stride of 0 marks a field that does not repeat, so the record part is left out: offset 100
    // and width 2 give "Offset 100 (", the hexadecimal form, then "); 2 bytes."
    if (row.stride != 0) {
        text += " in record " + std::to_string(row.firstRecord) + ", stride " + std::to_string(row.stride) +
                ", records " + recordsText(row);
    }
    const std::uint32_t width = row.field->width;
    return text + "; " + std::to_string(width) + (width == 1 ? " byte" : " bytes") + ".";
}

// The index next runs on across all kinds and is not reset, so layoutRows(false) has to give one
// row per field in the order of ImageKinds and their fields. A different order would print a
// field's text under the wrong heading.
void writeFields(std::ostream& out) {
    const std::vector<LayoutRow> rows = layoutRows(false);
    std::size_t next = 0;
    for (const RecordKind* kind : ImageKinds) {
        out << ".SS " << roff(kind->key);
        if (!kind->single()) out << ".\\fIN\\fR (\\fIN\\fR = 1 to " << kind->count << ")";
        out << "\n" << roff(sentence(kind->about)) << ".\n";
        for (std::size_t f = 0; f < kind->fields.size(); ++f, ++next) {
            const LayoutRow& row = rows[next];
            // After .TP the following line is the tag, here the key in bold, and the line after it
            // the indented text, so the line breaks matter.
            out << ".TP\n.B " << roff(row.field->key) << "\n" << roff(sentence(row.field->about)) << "; "
                << roff(rangeText(*row.field)) << ". " << roff(whereText(row)) << "\n";
        }
    }
    out << ".SS Codes\n.TP\n.B type\n";
    // Entry 0 is left out, and the number printed is the index itself: a table of three entries
    // gives "1 A, 2 B."
    for (std::size_t code = 1; code < UnitTypeNames.size(); ++code) {
        out << code << " " << roff(UnitTypeNames[code]) << (code + 1 < UnitTypeNames.size() ? ", " : ".\n");
    }
    out << ".TP\n.B base\n";
    for (std::size_t code = 1; code < BaseNames.size(); ++code) {
        out << code << " " << roff(BaseNames[code]) << (code + 1 < BaseNames.size() ? ", " : ".\n");
    }
    // These paragraphs are fixed text and do not follow the field map, so a change to the codes
    // must be made here by hand. Month codes count from 201: December 1946 is 201 + 47 = 248, or
    // 48 in the aircraft table.
    out << ".TP\n.B arrival_month\n"
           "0 is the scenario start. In the unit tables 201 is January 1943, 212 December 1943, 213 January 1944 "
           "and so on to 248, December 1946; the aircraft table stores the same months less 200 (1 is January "
           "1943, 48 December 1946). Other codes name no month.\n"
           ".TP\n.BR aircraft_type \", \" aircraft_slot_1 \" to \" aircraft_slot_3\n"
           "The number of an aircraft type, 1 to 24; 0 names none.\n"
           ".TP\n.BR year \", \" month \", \" day\n"
           "The scenario's date: the year byte yy is 19yy (43 is 1943), the month 1 (January) to 12 (December), "
           "the day a day of that month, leap years counted.\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: voska-image-manpage TEMPLATE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "voska-image-manpage: cannot read " << argv[1] << "\n";
        return 1;
    }
    // The page is gathered in memory and OUTPUT opened only at the end, so an unreadable template
    // or one without the marker leaves an existing page as it was.
    std::ostringstream page;
    std::string line;
    bool placed = false;
    while (std::getline(in, line)) {
        // The whole line must match; a marker with a space after it is copied as ordinary text.
        if (line == "@FIELDS@") {
            writeFields(page);
            placed = true;
        } else {
            page << line << "\n";
        }
    }
    if (!placed) {
        std::cerr << "voska-image-manpage: " << argv[1] << " has no @FIELDS@ line\n";
        return 1;
    }
    std::ofstream out(argv[2]);
    out << page.str();
    // Flushing here brings out write errors while they can still be reported. A failed open is
    // caught as well, since it leaves the stream in a failed state.
    if (!out.flush()) {
        std::cerr << "voska-image-manpage: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
