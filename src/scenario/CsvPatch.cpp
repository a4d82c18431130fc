// The CSV form of a patch: one record kind, a header row naming it and its
// fields, then a row per record. Spreadsheets' habits are accepted: a
// UTF-8 byte-order mark, CRLF line ends, ";" as the separator, and empty
// columns after the last one (a header "aircraft,speed,," and rows with
// empty cells under those columns).
#include <charconv>
#include <set>

#include "image/ImageModel.h"
#include "scenario/Patch.h"
#include "text/PrintableText.h"

namespace voska {

namespace {

// The text is what the cell means, with the enclosing quotes gone and doubled quotes made single.
// The flag stays because a quoted empty cell is a value while a bare empty one is not.
struct Cell {
    std::string text;
    bool quoted = false;
    TextPosition at;
};
using Row = std::vector<Cell>;

// Splits the text into rows of cells as RFC 4180 has it, keeping where each
// cell starts.
class CsvScanner {
public:
    CsvScanner(std::string_view text, PatchBuilder& out) : text_(text), out_(out) {
        // Dropped before any position is counted, so the mark takes no column and does not stick
        // to the kind's name.
        if (text_.starts_with("\xEF\xBB\xBF")) text_.remove_prefix(3);
    }

    // The separator is the character after the header's first cell, the
    // kind's name, which holds neither.
    void findSeparator() {
        // Whichever of the four comes first decides: "aircraft;speed" gives ";", while a header of
        // one cell meets its line end first and keeps the comma.
        const std::size_t end = text_.find_first_of(",;\r\n");
        if (end != std::string_view::npos && text_[end] == ';') separator_ = ';';
    }

    // A line end that closes the text starts no further row, since nothing is left after it.
    bool atEnd() const { return i_ >= text_.size(); }

    // The next row; false when the text is used up or a cell is malformed.
    bool row(Row& cells) {
        cells.clear();
        if (atEnd()) return false;
        // Each turn reads one cell and then the one character that ended it. A separator promises
        // another cell, so "1," at the end of the text gives two cells, the second empty. A
        // returned row therefore holds at least one cell.
        for (;;) {
            std::optional<Cell> next = cell();
            if (!next) return false;
            cells.push_back(std::move(*next));
            if (atEnd()) return true;
            const char c = peek();
            advance();
            if (c == separator_) continue;
            if (c == '\r' && !atEnd() && peek() == '\n') advance();
            return true;
        }
    }

private:
    char peek() const { return text_[i_]; }
    void advance() {
        const char c = text_[i_++];
        if (c == '\n') {
            ++at_.line;
            at_.column = 1;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++at_.column;
        }
    }
    // Only the separator in use ends a cell. Under ";" a comma is plain text, so "2,5" stays one
    // cell and can be reported as a fraction.
    bool endsCell(char c) const { return c == separator_ || c == '\r' || c == '\n'; }

    std::optional<Cell> cell() {
        Cell cell;
        cell.at = at_;
        // A quote counts as opening only as the very first character: a space before it makes the
        // cell unquoted, and the quote is then an error. Spaces are kept here, and the reader
        // trims where they do not matter.
        if (atEnd() || peek() != '"') {
            while (!atEnd() && !endsCell(peek())) {
                if (peek() == '"') return malformed("a quote inside a cell that does not start with one");
                cell.text.push_back(peek());
                advance();
            }
            return cell;
        }
        cell.quoted = true;
        advance();
        for (;;) {
            // Reported at the opening quote, because a missing close is noticed only at the end of
            // the text, perhaps many rows later.
            if (atEnd()) return malformed("the quoted cell that starts here has no closing quote", cell.at);
            const char c = peek();
            advance();
            if (c != '"') {
                // Separators and line breaks between quotes belong to the cell, so one row may
                // span several lines.
                cell.text.push_back(c);
            } else if (!atEnd() && peek() == '"') {
                // A doubled quote stands for one: "a""b" in quotes becomes a"b.
                cell.text.push_back('"');
                advance();
            } else {
                break;
            }
        }
        if (!atEnd() && !endsCell(peek())) return malformed("text after the closing quote of a cell");
        return cell;
    }

    std::optional<Cell> malformed(std::string message) { return malformed(std::move(message), at_); }
    // Moving to the end of the text makes atEnd() true, so row() gives nothing more. After a
    // misplaced quote the cell bounds can't be relied on, and reading on would pile up errors that
    // follow from the first.
    std::optional<Cell> malformed(std::string message, TextPosition at) {
        out_.error(at, "not CSV: " + std::move(message));
        i_ = text_.size();
        return std::nullopt;
    }

    std::string_view text_;
    // The reader's own builder, so that errors of form and of content end up in one result. It
    // must outlive the scanner.
    PatchBuilder& out_;
    std::size_t i_ = 0;
    TextPosition at_;
    char separator_ = ',';
};

// Returns a view into the argument, valid only as long as that text is.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// An empty line arrives as one empty cell and ",," as three; both are blank. A quoted cell, even
// an empty one, makes the row count.
bool blank(const Row& row) {
    for (const Cell& cell : row) {
        if (cell.quoted || !trimmed(cell.text).empty()) return false;
    }
    return true;
}

// Reads one text: header() sets the kind and the columns, and record() relies on both for each row
// after it.
class CsvReader {
public:
    PatchRead read(std::string_view text) {
        CsvScanner scanner(text, out_);
        scanner.findSeparator();
        Row row;
        // Without a known kind no row can be placed, so the read ends here. A wrong column name
        // does not end it.
        if (!scanner.row(row) || !header(row)) return out_.finish();
        // An error in one row does not stop the next from being read, so a single pass reports the
        // faults of many rows.
        while (scanner.row(row)) {
            if (!blank(row)) record(row);
        }
        return out_.finish();
    }

private:
    bool header(const Row& row) {
        kind_ = findKind(trimmed(row[0].text));
        if (kind_ == nullptr) {
            out_.error(row[0].at, "the first cell names no table of the image: " + quotedText(row[0].text));
            return false;
        }
        std::set<const Field*> seen;
        // The first cell is never dropped. "aircraft,speed,," has four cells, of which two are
        // named, leaving one column.
        std::size_t named = row.size();
        while (named > 1 && !row[named - 1].quoted && trimmed(row[named - 1].text).empty()) --named;
        for (std::size_t i = 1; i < named; ++i) {
            const Field* field = findField(*kind_, trimmed(row[i].text));
            if (field == nullptr) {
                out_.error(row[i].at, std::string(kind_->key) + " has no field " + quotedText(row[i].text));
            } else if (!seen.insert(field).second) {
                out_.error(row[i].at, "the column " + std::string(field->key) + " is given twice");
            }
            // Pushed even when null, so that columns_[i - 1] still matches cell i in every row;
            // record() skips the cells under a null column.
            columns_.push_back(field);
        }
        return true;
    }

    void record(const Row& row) {
        const std::string_view numberText = trimmed(row[0].text);
        int number = 0;
        const auto [end, ec] = std::from_chars(numberText.data(), numberText.data() + numberText.size(), number);
        // The whole cell must be the number: "3x" stops early and is refused, as are an empty cell
        // and a number too large for an int.
        if (numberText.empty() || ec != std::errc() || end != numberText.data() + numberText.size()) {
            out_.error(row[0].at, quotedText(row[0].text) + " is no record number");
            return;
        }
        // Checked before slotOf, which does its arithmetic on the record number without checking
        // it.
        if (number < 1 || number > kind_->count) {
            out_.error(row[0].at, std::string(kind_->key) + "." + std::string(numberText) +
                                      ": the record numbers run from 1 to " + std::to_string(kind_->count));
            return;
        }
        // Cells past the header's columns are the spreadsheet's empty ones.
        std::size_t cells = row.size();
        while (cells > columns_.size() + 1 && !row[cells - 1].quoted && trimmed(row[cells - 1].text).empty()) --cells;
        // With one column, "3,120,," shrinks to two cells and passes, while "3,120,7" keeps three
        // and the whole row is refused. A row shorter than the header is accepted, its missing
        // cells naming nothing.
        if (cells > columns_.size() + 1) {
            out_.error(row[columns_.size() + 1].at, "more cells than the header has columns");
            return;
        }
        for (std::size_t i = 1; i < cells; ++i) {
            const Field* field = columns_[i - 1];
            const Cell& cell = row[i];
            // An empty cell names nothing; an empty name is written "".
            if (field == nullptr || (!cell.quoted && trimmed(cell.text).empty())) continue;
            const std::size_t slot = slotOf(*kind_, number, *field);
            if (field->isName()) {
                // A name goes on untrimmed, since spaces at its ends may be part of it.
                out_.name(slot, cell.text, cell.at);
            } else {
                value(slot, cell);
            }
        }
    }

    void value(std::size_t slot, const Cell& cell) {
        const std::string_view text = trimmed(cell.text);
        long long number = 0;
        // A "+" only before a digit, as spreadsheets write positive numbers.
        const bool plus = text.size() > 1 && text[0] == '+' && text[1] >= '0' && text[1] <= '9';
        // from_chars takes "-" but no "+", so the sign is stepped over: "+5" is read as 5, while
        // "+-5" keeps its "+" and is refused.
        const char* first = text.data() + (plus ? 1 : 0);
        const auto [end, ec] = std::from_chars(first, text.data() + text.size(), number);
        if (ec == std::errc() && end == text.data() + text.size() && first != end) {
            // Only the form is judged here; the number is handed on without a look at the field's
            // range.
            out_.number(slot, number, cell.at);
        } else if (ec == std::errc::result_out_of_range) {
            out_.error(cell.at, slotPath(slot) + ": " + quotedText(text) + " is too large a number");
        } else if (ec == std::errc() && end != text.data() + text.size() &&
                   std::string_view(".,eE").find(*end) != std::string_view::npos) {
            // Parsing "2.5" or "1e3" succeeds but stops at the "." or "e", which tells a fraction
            // from other text such as "12x".
            out_.error(cell.at, slotPath(slot) + " takes a whole number, not a fraction: " + quotedText(text));
        } else {
            out_.error(cell.at, slotPath(slot) + " takes a whole number, not " + quotedText(cell.text));
        }
    }

    PatchBuilder out_;
    const RecordKind* kind_ = nullptr;
    std::vector<const Field*> columns_;
};

}  // namespace

// A new reader for each text, because the kind and columns of one header must not reach the next.
PatchRead readCsvPatch(std::string_view text) { return CsvReader().read(text); }

}  // namespace voska
