/*
 * Wraps libvterm: bytes go in through feed(), and the resulting screen comes out as plain values
 * that can be compared. Cells, cursor position and pen are read from the library on request.
 * Cursor visibility and the answers to queries arrive through callbacks during feed() and are kept
 * in the object. Replies pile up until the caller takes them.
 */
#include "VirtualTerminal.h"

#include <utility>

#include "console/Cp437.h"

namespace voska::bench {

namespace {

// The default test comes first because libvterm marks defaults with a flag beside the colour's
// type, so a default would otherwise pass as an ordinary colour. Direct colours start above the
// palette's 0 to 255: red 1, green 2, blue 3 gives 256 + 66051 = 66307.
int colorIndex(const VTermColor& color, bool foreground) {
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&color) : VTERM_COLOR_IS_DEFAULT_BG(&color)) return -1;
    if (VTERM_COLOR_IS_INDEXED(&color)) return color.indexed.idx;
    // A direct colour, which this program never sends: kept apart from the palette.
    return 256 + (color.rgb.red << 16 | color.rgb.green << 8 | color.rgb.blue);
}

}  // namespace

std::string toUtf8(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) appendUtf8(out, c);
    return out;
}

// Trailing blanks are cut, and a row of blanks gives an empty string. A cell may hold several code
// points, so a position in the result is not necessarily a column.
std::string Picture::rowText(int row) const {
    std::u32string text;
    for (int c = 0; c < columns; ++c) text += at(row, c).text;
    const auto end = text.find_last_not_of(U' ');
    text.erase(end == std::u32string::npos ? 0 : end + 1);
    return toUtf8(text);
}

VirtualTerminal::VirtualTerminal(int rows, int columns) : rows_(rows), columns_(columns) {
    vt_ = vterm_new(rows, columns);
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_enable_altscreen(screen_, 1);
    // Static because libvterm keeps the pointer and does not copy the table, which must therefore
    // outlive the constructor.
    static const VTermScreenCallbacks callbacks{.damage = nullptr,
                                                .moverect = nullptr,
                                                .movecursor = nullptr,
                                                .settermprop = &VirtualTerminal::onSetTermProp,
                                                .bell = nullptr,
                                                .resize = nullptr,
                                                .sb_pushline = nullptr,
                                                .sb_popline = nullptr};
    // The library holds on to this object's address from here on, so the object must not move. The
    // callbacks are set before the reset so that the cursor state it reports is received.
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    vterm_output_set_callback(vt_, &VirtualTerminal::onOutput, this);
    vterm_screen_reset(screen_, 1);
}

// This frees the screen too, which belongs to the terminal and must not be freed separately.
VirtualTerminal::~VirtualTerminal() { vterm_free(vt_); }

int VirtualTerminal::onSetTermProp(VTermProp prop, VTermValue* value, void* user) {
    if (prop == VTERM_PROP_CURSORVISIBLE) static_cast<VirtualTerminal*>(user)->cursorVisible_ = value->boolean != 0;
    // 1 tells the library that the property is accepted, also for those not recorded here.
    return 1;
}

void VirtualTerminal::onOutput(const char* bytes, std::size_t length, void* user) {
    static_cast<VirtualTerminal*>(user)->replies_.append(bytes, length);
}

// The bytes may stop in the middle of an escape sequence; the parser keeps its state and goes on
// with the next call.
void VirtualTerminal::feed(const char* bytes, std::size_t length) {
    vterm_input_write(vt_, bytes, length);
    vterm_screen_flush_damage(screen_);
}

// Leaves the store empty, so each answer is handed out once.
std::string VirtualTerminal::takeReplies() { return std::exchange(replies_, std::string()); }

Picture VirtualTerminal::picture() const {
    Picture p;
    p.rows = rows_;
    p.columns = columns_;
    p.cells.reserve(static_cast<std::size_t>(rows_ * columns_));
    // Row by row, the order Picture::at() relies on: with 80 columns, row 2 column 5 is cell 165.
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            VTermScreenCell raw{};
            Cell cell;
            vterm_screen_get_cell(screen_, VTermPos{r, c}, &raw);
            // A base character and its combining marks, ended by a zero unless the array is full.
            for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && raw.chars[i] != 0; ++i) {
                cell.text += static_cast<char32_t>(raw.chars[i]);
            }
            // Makes a cell never written compare equal to a written space with the same pen.
            if (cell.text.empty()) cell.text = U" ";
            cell.pen.fg = colorIndex(raw.fg, true);
            cell.pen.bg = colorIndex(raw.bg, false);
            cell.pen.bold = raw.attrs.bold != 0;
            cell.pen.underline = raw.attrs.underline != 0;
            cell.pen.italic = raw.attrs.italic != 0;
            cell.pen.blink = raw.attrs.blink != 0;
            cell.pen.reverse = raw.attrs.reverse != 0;
            p.cells.push_back(std::move(cell));
        }
    }
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    p.cursorRow = pos.row;
    p.cursorColumn = pos.col;
    p.cursorVisible = cursorVisible_;
    return p;
}

// One value is reused for every query, and each attribute fills its own member of that union, so
// the member read must fit the attribute asked for. Underline is a number, as it has several
// styles; any style counts as underlined.
Pen VirtualTerminal::pen() const {
    VTermState* state = vterm_obtain_state(vt_);
    VTermValue value{};
    Pen pen;
    vterm_state_get_penattr(state, VTERM_ATTR_BOLD, &value);
    pen.bold = value.boolean != 0;
    vterm_state_get_penattr(state, VTERM_ATTR_UNDERLINE, &value);
    pen.underline = value.number != 0;
    vterm_state_get_penattr(state, VTERM_ATTR_ITALIC, &value);
    pen.italic = value.boolean != 0;
    vterm_state_get_penattr(state, VTERM_ATTR_BLINK, &value);
    pen.blink = value.boolean != 0;
    vterm_state_get_penattr(state, VTERM_ATTR_REVERSE, &value);
    pen.reverse = value.boolean != 0;
    vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &value);
    pen.fg = colorIndex(value.color, true);
    vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &value);
    pen.bg = colorIndex(value.color, false);
    return pen;
}

// Builds the whole picture for a single row; to read many rows, take one picture and ask that.
std::string VirtualTerminal::rowText(int row) const { return picture().rowText(row); }

}  // namespace voska::bench
