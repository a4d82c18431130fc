/*
 * Turns a program's output into a screen that can be inspected, with libvterm doing the emulation.
 * feed() passes bytes in, and during that call libvterm calls back to update the cursor and
 * alternate screen flags and to queue answers, which takeReplies() hands over. Cells, pen and
 * cursor position are asked of libvterm when needed, while the size is kept here as well and must
 * change together with libvterm's.
 */
#include "pty/VirtualScreen.h"

#include <utility>

#include "text/Utf8.h"

namespace voska::pty {

namespace {

// The default test comes first because a default colour also carries an ordinary colour value.
// Direct colours start just past the palette: red 1, green 2, blue 3 gives 256 + 66051 = 66307.
int colourNumber(const VTermColor& colour, bool foreground) {
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) return DefaultColour;
    if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx;
    return DirectColour + (colour.rgb.red << 16 | colour.rgb.green << 8 | colour.rgb.blue);
}

// A text of blanks alone has no last character to keep, so it is erased from 0 and becomes empty.
std::string trimmedUtf8(std::u32string text) {
    const auto end = text.find_last_not_of(U' ');
    text.erase(end == std::u32string::npos ? 0 : end + 1);
    return toUtf8(text);
}

}  // namespace

std::string toUtf8(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) appendUtf8(out, c);
    return out;
}

std::string Picture::rowText(int row) const {
    std::u32string text;
    for (int c = 0; c < columns; ++c) text += at(row, c).text;
    return trimmedUtf8(std::move(text));
}

VirtualScreen::VirtualScreen(int rows, int columns)
    : rows_(rows), columns_(columns), vt_(vterm_new(rows, columns)) {
    vterm_set_utf8(vt_.get(), 1);
    // The screen belongs to vt_ and is freed with it.
    screen_ = vterm_obtain_screen(vt_.get());
    vterm_screen_enable_altscreen(screen_, 1);
    // Static because libvterm keeps the pointer to this table, not a copy. It keeps this as well,
    // so the object must stay at its address.
    static const VTermScreenCallbacks callbacks{.damage = nullptr,
                                                .moverect = nullptr,
                                                .movecursor = nullptr,
                                                .settermprop = &VirtualScreen::onSetTermProp,
                                                .bell = nullptr,
                                                .resize = nullptr,
                                                .sb_pushline = nullptr,
                                                .sb_popline = nullptr};
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    vterm_output_set_callback(vt_.get(), &VirtualScreen::onOutput, this);
    // Reset comes after the callbacks are set, so the properties it announces already reach
    // onSetTermProp().
    vterm_screen_reset(screen_, 1);
}

int VirtualScreen::onSetTermProp(VTermProp prop, VTermValue* value, void* user) {
    auto* self = static_cast<VirtualScreen*>(user);
    if (prop == VTERM_PROP_CURSORVISIBLE) self->cursorVisible_ = value->boolean != 0;
    if (prop == VTERM_PROP_ALTSCREEN) self->altScreen_ = value->boolean != 0;
    // A 1 accepts the property, also one not recorded here; a 0 would refuse the change.
    return 1;
}

void VirtualScreen::onOutput(const char* bytes, std::size_t length, void* user) {
    static_cast<VirtualScreen*>(user)->replies_.append(bytes, length);
}

// The parser's state lives in vt_, so an escape sequence cut between two pieces of output
// continues in the next call.
void VirtualScreen::feed(std::string_view bytes) {
    vterm_input_write(vt_.get(), bytes.data(), bytes.size());
    vterm_screen_flush_damage(screen_);
}

std::string VirtualScreen::takeReplies() { return std::exchange(replies_, std::string()); }

void VirtualScreen::resize(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
    vterm_set_size(vt_.get(), rows, columns);
}

std::optional<Cell> VirtualScreen::cell(int row, int column) const {
    VTermScreenCell raw{};
    if (!vterm_screen_get_cell(screen_, VTermPos{row, column}, &raw)) return std::nullopt;
    Cell cell;
    // One cell can hold a base character and its combining marks; a zero ends the list unless all
    // places are used.
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && raw.chars[i] != 0; ++i) {
        cell.text += static_cast<char32_t>(raw.chars[i]);
    }
    cell.pen.fg = colourNumber(raw.fg, true);
    cell.pen.bg = colourNumber(raw.bg, false);
    cell.pen.bold = raw.attrs.bold != 0;
    cell.pen.underline = raw.attrs.underline != 0;
    cell.pen.italic = raw.attrs.italic != 0;
    cell.pen.blink = raw.attrs.blink != 0;
    cell.pen.reverse = raw.attrs.reverse != 0;
    return cell;
}

// Blanks stand in for unwritten cells so that later text keeps its place: "a" in column 0 and "b"
// in column 3 give "a", two blanks, "b". A row outside the screen gives an empty text.
std::string VirtualScreen::rowText(int row) const {
    std::u32string text;
    for (int c = 0; c < columns_; ++c) {
        const std::optional<Cell> shown = cell(row, c);
        text += shown && !shown->text.empty() ? shown->text : std::u32string(U" ");
    }
    return trimmedUtf8(std::move(text));
}

int VirtualScreen::cursorRow() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_.get()), &pos);
    return pos.row;
}

int VirtualScreen::cursorColumn() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_.get()), &pos);
    return pos.col;
}

Pen VirtualScreen::pen() const {
    VTermState* state = vterm_obtain_state(vt_.get());
    VTermValue value{};
    Pen pen;
    vterm_state_get_penattr(state, VTERM_ATTR_BOLD, &value);
    pen.bold = value.boolean != 0;
    vterm_state_get_penattr(state, VTERM_ATTR_UNDERLINE, &value);
    // Underline comes as a number for its style, unlike the boolean attributes; any style counts
    // as underlined.
    pen.underline = value.number != 0;
    vterm_state_get_penattr(state, VTERM_ATTR_ITALIC, &value);
    pen.italic = value.boolean != 0;
    vterm_state_get_penattr(state, VTERM_ATTR_BLINK, &value);
    pen.blink = value.boolean != 0;
    vterm_state_get_penattr(state, VTERM_ATTR_REVERSE, &value);
    pen.reverse = value.boolean != 0;
    vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &value);
    pen.fg = colourNumber(value.color, true);
    vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &value);
    pen.bg = colourNumber(value.color, false);
    return pen;
}

Picture VirtualScreen::picture() const {
    Picture p;
    p.rows = rows_;
    p.columns = columns_;
    p.cells.reserve(static_cast<std::size_t>(rows_ * columns_));
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            Cell shown = cell(r, c).value_or(Cell{});
            // With a blank here, a never written cell has the same text as a written space, though
            // their pens may still differ.
            if (shown.text.empty()) shown.text = U" ";
            // Cells go in row by row, the order Picture::at() counts on: with 80 columns, row 2,
            // column 5 is cell 165.
            p.cells.push_back(std::move(shown));
        }
    }
    p.cursorRow = cursorRow();
    p.cursorColumn = cursorColumn();
    p.cursorVisible = cursorVisible_;
    return p;
}

}  // namespace voska::pty
