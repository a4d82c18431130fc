#include "console/CursesTerminal.h"

#include <array>
#include <chrono>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include "console/Cp437.h"
#include "console/CursesCellWriter.h"
#include "console/CursesTerminalRescue.h"
#include "console/EscapeDecoder.h"
#include "console/KeyTable.h"
#include "console/SizeNotice.h"
#include "console/TerminalColors.h"

namespace voska {

namespace {

// A lone Esc is told from the start of a sequence within this time, unless
// the user has chosen a delay of their own.
constexpr int DefaultEscDelayMs = 50;

// How long after a lone Esc a "[" or "O" may still be the rest of a
// sequence that a slow link split from its Esc.
constexpr auto SplitSequenceWindow = std::chrono::seconds(1);

// True when the terminal has hung up or its descriptor is no longer usable.
bool hungUp() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, 0) < 0 ? errno != EINTR : (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// Owns the curses screen: made by newterm, ended by endwin.
class CursesScreen {
public:
    CursesScreen() {
        const char* term = std::getenv("TERM");
        if (term == nullptr || *term == '\0') throw TerminalError("TERM is not set, so the terminal type is unknown");
        screen_ = newterm(nullptr, stdout, stdin);
        if (screen_ == nullptr) throw TerminalError(std::string("unknown terminal type \"") + term + "\" (TERM)");
        if (!terminfo::valid(tigetstr("cup"))) {
            end();
            delscreen(screen_);
            throw TerminalError(std::string("the terminal type \"") + term + "\" cannot place the cursor");
        }
    }
    ~CursesScreen() {
        end();
        delscreen(screen_);
    }
    CursesScreen(const CursesScreen&) = delete;
    CursesScreen& operator=(const CursesScreen&) = delete;

    void end() {
        if (ended_) return;
        endwin();
        ended_ = true;
    }

private:
    SCREEN* screen_ = nullptr;
    bool ended_ = false;
};

// How a cell's attribute is drawn in curses.
struct DrawStyle {
    attr_t attrs = A_NORMAL;
    short pair = 0;
};

// vidputs tells what it would send only through a callback without a
// context, so what it sent is counted here, in a global, for the one check
// that needs it (penStillHolds); nothing else reads or writes it.
int probedBytes = 0;
int countByte(int) {
    ++probedBytes;
    return 0;
}

}  // namespace

struct CursesTerminal::State {
    State();
    ~State();

    // One thing read from curses: a key code, a character, or nothing in
    // time. raw is what curses returned, for pushing it back.
    struct Input {
        enum Kind { Nothing, KeyCode, Character } kind = Nothing;
        wint_t value = 0;
        int raw = 0;
    };
    Input next(int timeoutMs);
    Input take(int timeoutMs);
    bool waitForInput(int timeoutMs);
    void pushBack(const Input& input);

    std::optional<PcKey> readKey(int timeoutMs);
    std::optional<PcKey> readEscape();
    std::optional<PcKey> readSplitSequence(char32_t start);
    static std::optional<PcKey> characterKey(wint_t ch);
    void buildKeyMap();

    void show(const Screen& screen, int row, int column);
    bool penStillHolds();
    void tellCursesThePen();
    const DrawStyle& cursesStyle(int pen);
    static void send(const std::string& bytes);
    void redraw();
    void drawRow(const Screen& screen, int row);
    void drawNotice();
    bool tooSmall() const { return LINES < Screen::Rows || COLS < Screen::Columns; }
    const DrawStyle& style(std::uint8_t attr);
    std::string resetSequence() const;

    void finish(const Screen& finalScreen);

    // Declared first so that it outlives curses.
    TerminalRescue rescue{STDIN_FILENO};
    CursesScreen curses;

    bool utf8 = false;
    ColorDepth depth = ColorDepth::None;
    int escDelayMs = DefaultEscDelayMs;
    std::array<wchar_t, 256> glyphs{};
    std::array<std::optional<DrawStyle>, 256> styles{};
    std::map<std::pair<int, int>, short> pairs;
    std::unordered_map<int, PcKey> keyMap;
    std::optional<CellWriter> writer;
    CellWriter::Pen pen;
    // The signal mask while waiting for input: the program's own, with
    // SIGWINCH let through, which is blocked at every other moment.
    sigset_t waitMask{};
    sigset_t savedMask{};
    // When the last key was a lone Esc, the time it came.
    std::optional<std::chrono::steady_clock::time_point> loneEscAt;

    Screen last;
    int lastRow = 0;
    int lastColumn = 0;
    bool shown = false;
    bool noticeShown = false;
    bool finished = false;
};

CursesTerminal::State::State() {
    keypad(stdscr, TRUE);
    cbreak();  // Ctrl+C and Ctrl+Z keep their meaning
    noecho();
    nonl();    // Enter arrives as 13
    typeahead(-1);  // every update is sent whole, as one write
    curs_set(1);
    if (std::getenv("ESCDELAY") == nullptr) set_escdelay(DefaultEscDelayMs);
    escDelayMs = get_escdelay();

    if (has_colors() && start_color() == OK) {
        depth = COLORS >= 16 ? ColorDepth::Sixteen : ColorDepth::Eight;
        // Every cell has a pair of its own, black background included, so
        // pair 0 can be the terminal's own colours: the size notice, and the
        // short reset with which curses ends the updates it draws itself.
        use_default_colors();
    }

    utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    for (int byte = 0; byte < 256; ++byte) {
        const auto b = static_cast<std::uint8_t>(byte);
        const auto glyph = static_cast<wchar_t>(cp437ToUnicode(b));
        // A glyph that the locale cannot show in one cell would shift the row.
        glyphs[b] = utf8 && wcwidth(glyph) == 1 ? glyph : static_cast<wchar_t>(cp437ToAscii(b));
    }

    buildKeyMap();
    writer.emplace(depth, glyphs);

    // ncurses flushes its output after every cursor movement until the
    // screen has once been ended and resumed; after this each update
    // reaches the terminal as a single write.
    endwin();
    doupdate();

    // A resize that came between curses' look at its resize flag and its
    // wait for input would go unseen until the next key. So SIGWINCH is held
    // back except inside the one wait, which lets it through atomically.
    // Ctrl+Z too: curses, suspending and resuming, draws the screen itself,
    // which must not come in the middle of an update the writer sends.
    sigset_t winch;
    sigemptyset(&winch);
    sigaddset(&winch, SIGWINCH);
    sigaddset(&winch, SIGTSTP);
    sigprocmask(SIG_BLOCK, &winch, &savedMask);
    waitMask = savedMask;
    sigdelset(&waitMask, SIGWINCH);

    rescue.arm(resetSequence());
}

CursesTerminal::State::~State() {
    curses.end();
    rescue.disarm();
    sigprocmask(SIG_SETMASK, &savedMask, nullptr);
}

// What endwin would send, for a signal handler that cannot call it: the
// cursor to the bottom line, colours and attributes off, the cursor
// visible, the keypad and the alternate screen left.
std::string CursesTerminal::State::resetSequence() const {
    std::string out;
    if (const char* cup = tigetstr("cup"); terminfo::valid(cup)) {
        out += terminfo::withoutPadding(tiparm(cup, LINES - 1, 0));
    }
    for (const char* name : {"op", "sgr0", "cnorm", "rmkx", "rmcup"}) out += terminfo::capability(name);
    return out;
}

// One table from curses key codes to PC keys. Keys of the terminal's own
// description count by their curses names; the sequences that terminals
// send give their meaning to the codes the description binds them to, and
// those it lacks get codes of their own above the ones curses uses.
void CursesTerminal::State::buildKeyMap() {
    int nextCode = KEY_MAX + 1;
    for (int code = KEY_MIN; code <= KEY_MAX + 1024; ++code) {
        const char* name = keyname(code);
        if (name == nullptr) continue;
        if (code > KEY_MAX) nextCode = code + 1;
        if (auto key = keyForCursesName(name)) keyMap[code] = *key;
    }
    for (const KeySequence& sequence : knownKeySequences()) {
        const std::string bytes(sequence.bytes);
        const int code = key_defined(bytes.c_str());
        if (code > 0) {
            keyMap[code] = sequence.key;
        } else if (code == 0 && define_key(bytes.c_str(), nextCode) == OK) {
            keyMap[nextCode++] = sequence.key;
        }
    }
}

std::optional<PcKey> CursesTerminal::State::characterKey(wint_t ch) {
    if (ch == '\r' || ch == '\n') return PcKey{keys::Enter, false};
    if (ch == 127 || ch == 8) return PcKey{keys::Backspace, false};
    if (ch < 0x20) return PcKey{static_cast<std::uint8_t>(ch), false};
    // A typed character carries its bytes in the locale's encoding; one
    // that code page 437 lacks has no code.
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    const std::size_t length = std::wcrtomb(bytes, static_cast<wchar_t>(ch), &state);
    if (length == static_cast<std::size_t>(-1)) return std::nullopt;
    const auto byte = unicodeToCp437(static_cast<char32_t>(ch));
    return PcKey{byte.value_or(0), false, TypedBytes::of(std::string_view(bytes, length))};
}

// What curses holds or has waiting now; a timeout other than 0 first waits
// in the kernel for input.
CursesTerminal::State::Input CursesTerminal::State::next(int timeoutMs) {
    if (const Input input = take(0); input.kind != Input::Nothing || timeoutMs == 0) return input;
    if (!waitForInput(timeoutMs)) return {};
    // Input, or a signal (a resize, which curses now reports as a key). A
    // character whose bytes are still arriving is given the Esc delay.
    return take(escDelayMs);
}

// Blocks until the terminal has input (true), the time is up or a signal
// comes (false). SIGWINCH can only arrive in here.
bool CursesTerminal::State::waitForInput(int timeoutMs) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    timespec limit{timeoutMs / 1000, static_cast<long>(timeoutMs % 1000) * 1000000L};
    const int ready = ppoll(&input, 1, timeoutMs < 0 ? nullptr : &limit, &waitMask);
    return ready > 0 || (ready < 0 && errno == EINTR);
}

CursesTerminal::State::Input CursesTerminal::State::take(int timeoutMs) {
    wtimeout(stdscr, timeoutMs);
    if (utf8) {
        wint_t ch = 0;
        const int kind = wget_wch(stdscr, &ch);
        if (kind == ERR) return {};
        return {kind == KEY_CODE_YES ? Input::KeyCode : Input::Character, ch, static_cast<int>(ch)};
    }
    // Elsewhere a byte is a character of its own: wget_wch would stall on
    // a byte that is no character in the locale, losing the keys after it.
    const int byte = wgetch(stdscr);
    if (byte == ERR) return {};
    if (byte >= KEY_MIN) return {Input::KeyCode, static_cast<wint_t>(byte), byte};
    const wint_t ch = byte < 0x80 ? static_cast<wint_t>(byte) : btowc(byte);
    return {Input::Character, ch == WEOF ? static_cast<wint_t>(0xFFFD) : ch, byte};
}

void CursesTerminal::State::pushBack(const Input& input) {
    if (input.kind == Input::KeyCode || !utf8) {
        ungetch(input.raw);
    } else {
        unget_wch(static_cast<wchar_t>(input.value));
    }
}

std::optional<PcKey> CursesTerminal::State::readKey(int timeoutMs) {
    for (;;) {
        const Input input = next(timeoutMs < 0 ? -1 : timeoutMs);
        if (input.kind == Input::Nothing) {
            if (timeoutMs >= 0) return std::nullopt;
            // A signal (Ctrl+Z and fg) broke the wait; but once the
            // terminal has gone, waiting on would spin.
            if (hungUp()) throw TerminalError("the terminal has gone");
            continue;
        }
        const auto escBefore = std::exchange(loneEscAt, std::nullopt);
        std::optional<PcKey> key;
        if (input.kind == Input::KeyCode) {
            if (input.value == KEY_RESIZE) {
                clearok(curscr, TRUE);
                redraw();
                rescue.arm(resetSequence());
                continue;
            }
            if (const auto found = keyMap.find(input.raw); found != keyMap.end()) key = found->second;
        } else if (input.value == keys::Esc) {
            key = readEscape();
            if (key == PcKey{keys::Esc, false}) loneEscAt = std::chrono::steady_clock::now();
        } else if ((input.value == '[' || input.value == 'O') && escBefore &&
                   std::chrono::steady_clock::now() - *escBefore < SplitSequenceWindow) {
            key = readSplitSequence(static_cast<char32_t>(input.value));
        } else {
            key = characterKey(input.value);
        }
        // Keys pressed while the size notice shows do nothing.
        if (key && !tooSmall()) return key;
    }
}

// What follows an Esc that curses did not take as a key. Curses has already
// waited ESCDELAY for the character after the Esc, so that one is only taken
// if it is there; the rest of a sequence may take as long again per byte.
std::optional<PcKey> CursesTerminal::State::readEscape() {
    EscapeDecoder decoder;
    int waitMs = 0;
    for (;;) {
        const Input input = next(waitMs);
        if (input.kind != Input::Character) {
            if (input.kind == Input::KeyCode) pushBack(input);
            return decoder.end().key;
        }
        if (auto outcome = decoder.feed(static_cast<char32_t>(input.value))) {
            if (outcome->reuseLast) pushBack(input);
            return outcome->key;
        }
        waitMs = escDelayMs;
    }
}

// The rest of a sequence whose Esc came too late to be joined to it (a slow
// link) and was taken as a lone Esc: it is consumed and acts as nothing, so
// that its letters are never typed keys. A "[" or "O" that nothing follows
// at once was typed as itself.
std::optional<PcKey> CursesTerminal::State::readSplitSequence(char32_t start) {
    EscapeDecoder decoder;
    decoder.feed(start);
    for (bool first = true;; first = false) {
        const Input input = next(escDelayMs);
        if (input.kind != Input::Character) {
            if (input.kind == Input::KeyCode) pushBack(input);
            return first ? characterKey(start) : std::nullopt;
        }
        if (auto outcome = decoder.feed(static_cast<char32_t>(input.value))) {
            if (!outcome->reuseLast) return std::nullopt;
            pushBack(input);
            return first ? characterKey(start) : std::nullopt;
        }
    }
}

const DrawStyle& CursesTerminal::State::style(std::uint8_t attr) {
    std::optional<DrawStyle>& cached = styles[attr];
    if (cached) return *cached;
    const CellStyle cell = cellStyle(attr, depth);
    DrawStyle drawn;
    if (cell.bold) drawn.attrs |= A_BOLD;
    if (cell.reverse) drawn.attrs |= A_REVERSE;
    if (cell.foreground >= 0) {
        // Pairs are made as colours are first used; pair 0 is the
        // terminal's default colours, which need not be grey on black.
        const auto key = std::make_pair(cell.foreground, cell.background);
        auto found = pairs.find(key);
        if (found == pairs.end() && static_cast<int>(pairs.size()) + 1 < COLOR_PAIRS) {
            const auto pair = static_cast<short>(pairs.size() + 1);
            init_pair(pair, static_cast<short>(cell.foreground), static_cast<short>(cell.background));
            found = pairs.emplace(key, pair).first;
        }
        if (found != pairs.end()) drawn.pair = found->second;
    }
    cached = drawn;
    return *cached;
}

void CursesTerminal::State::drawRow(const Screen& screen, int row) {
    std::array<cchar_t, Screen::Columns> cells{};
    for (int column = 0; column < Screen::Columns; ++column) {
        const Cell& cell = screen.at(row, column);
        const wchar_t text[2] = {glyphs[cell.ch], L'\0'};
        const DrawStyle& drawn = style(cell.attr);
        setcchar(&cells[static_cast<std::size_t>(column)], text, drawn.attrs, drawn.pair, nullptr);
    }
    mvwadd_wchnstr(stdscr, row, 0, cells.data(), Screen::Columns);
}

void CursesTerminal::State::drawNotice() {
    werase(stdscr);
    const std::string text = sizeNoticeText(COLS, LINES);
    mvwaddnstr(stdscr, 0, 0, text.c_str(), static_cast<int>(text.size()));
    // Curses' idea of what the terminal shows is out of date after the
    // writer's updates, so it draws from a cleared screen.
    clearok(curscr, TRUE);
    wrefresh(stdscr);
    pen = -1;
    noticeShown = true;
}

// Shows the last screen again in full: after a resize, or in place of the
// size notice.
void CursesTerminal::State::redraw() {
    if (tooSmall()) {
        drawNotice();
        return;
    }
    werase(stdscr);
    noticeShown = false;
    if (shown) {
        for (int row = 0; row < Screen::Rows; ++row) drawRow(last, row);
        wmove(stdscr, lastRow, lastColumn);
        wnoutrefresh(stdscr);
        if (const auto bytes = writer->repaint(last, lastRow, lastColumn, pen)) {
            send(*bytes);
            tellCursesThePen();
            return;
        }
    }
    // Curses' idea of what the terminal shows is out of date after the
    // writer's updates, so it draws from a cleared screen.
    clearok(curscr, TRUE);
    wrefresh(stdscr);
    pen = -1;
}

void CursesTerminal::State::show(const Screen& screen, int row, int column) {
    bool everything = !shown || noticeShown || tooSmall();
    if (!everything) {
        // Curses' copy of the screen follows without output, for the times
        // it draws the whole screen itself (resuming after Ctrl+Z).
        for (int r = 0; r < Screen::Rows; ++r) {
            for (int c = 0; c < Screen::Columns; ++c) {
                if (screen.at(r, c) != last.at(r, c)) {
                    drawRow(screen, r);
                    break;
                }
            }
        }
        wmove(stdscr, row, column);
        wnoutrefresh(stdscr);
        if (!penStillHolds()) pen = -1;
        if (const auto bytes = writer->update(last, screen, lastRow, lastColumn, row, column, pen)) {
            send(*bytes);
            tellCursesThePen();
        } else {
            everything = true;
        }
    }
    last = screen;
    lastRow = row;
    lastColumn = column;
    shown = true;
    if (everything) redraw();
}

// Curses keeps what it believes the terminal's pen to be, and ends every
// screen it draws itself with the attributes reset. When its belief is no
// longer the pen the writer left, curses has drawn since, and the pen is
// the normal one.
bool CursesTerminal::State::penStillHolds() {
    if (!pen) return false;
    probedBytes = 0;
    const DrawStyle& drawn = cursesStyle(*pen);
    vidputs(drawn.attrs | static_cast<attr_t>(COLOR_PAIR(drawn.pair)), countByte);
    if (probedBytes == 0) return true;
    vidputs(A_NORMAL, countByte);
    return false;
}

// So that curses, ending or suspending, resets the attributes the writer
// left; what vidputs would send for it has already been sent. (vidputs, as
// vid_puts does not keep what it was told.)
void CursesTerminal::State::tellCursesThePen() {
    if (!pen) return;
    const DrawStyle& drawn = cursesStyle(*pen);
    vidputs(drawn.attrs | static_cast<attr_t>(COLOR_PAIR(drawn.pair)), countByte);
}

const DrawStyle& CursesTerminal::State::cursesStyle(int attr) {
    static constexpr DrawStyle normal{};
    return attr < 0 ? normal : style(static_cast<std::uint8_t>(attr));
}

// One write for the whole update; a terminal that has gone is noticed by
// the next wait for a key.
void CursesTerminal::State::send(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return;
        }
    }
}

void CursesTerminal::State::finish(const Screen& finalScreen) {
    if (finished) return;
    finished = true;
    curses.end();
    rescue.disarm();
    int lastRowWithText = -1;
    std::array<std::string, Screen::Rows> rows;
    for (int row = 0; row < Screen::Rows; ++row) {
        std::string text = finalScreen.rowText(row);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
        if (!text.empty()) lastRowWithText = row;
        rows[static_cast<std::size_t>(row)] = std::move(text);
    }
    std::string out;
    for (int row = 0; row <= lastRowWithText; ++row) {
        out += cp437ToTerminalText(rows[static_cast<std::size_t>(row)], utf8);
        out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
}

CursesTerminal::CursesTerminal() {
    std::setlocale(LC_ALL, "");
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        throw TerminalError("standard input and output must be a terminal");
    }
    state_ = std::make_unique<State>();
}

CursesTerminal::~CursesTerminal() = default;

void CursesTerminal::show(const Screen& screen, int row, int column) { state_->show(screen, row, column); }

std::optional<PcKey> CursesTerminal::readKey(int timeoutMs) { return state_->readKey(timeoutMs); }

void CursesTerminal::discardTypeAhead() { flushinp(); }

void CursesTerminal::finish(const Screen& finalScreen) { state_->finish(finalScreen); }

}  // namespace voska
