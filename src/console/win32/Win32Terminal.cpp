#include "console/win32/Win32Terminal.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <string>

#include "text/Cp437.h"
#include "console/SizeNotice.h"
#include "console/win32/SystemConsole.h"
#include "console/win32/Win32KeyDecoder.h"

namespace voska {

namespace {

// While the notice shows, the size is read again at least this often: a
// window that grows back inside its buffer may come with no event at all.
constexpr DWORD NoticeRecheckMs = 250;

bool holdsScreen(int width, int height) { return width >= Screen::Columns && height >= Screen::Rows; }

}  // namespace

struct Win32Terminal::State {
    State(std::unique_ptr<ConsoleHost> host, Options options);

    std::optional<PcKey> readKey(int timeoutMs);
    void askForScreenSize();
    void checkSize();
    void show(const Screen& screen, int row, int column);
    void redraw();
    void drawNotice();
    bool tooSmall() const { return !holdsScreen(window.width, window.height); }
    void finish(const Screen& finalScreen);

    std::unique_ptr<ConsoleHost> host;
    Win32KeyDecoder decoder;
    ConsoleWindow window;

    Screen last;
    int lastRow = 0;
    int lastColumn = 0;
    bool shown = false;
    // Whether the buffer holds only the last screen: false after a resize
    // or the size notice, when the cells around it must be cleared too.
    bool clean = false;
    bool finished = false;
};

Win32Terminal::State::State(std::unique_ptr<ConsoleHost> console, Options options) : host(std::move(console)) {
    if (options.ownsConsole) askForScreenSize();
    checkSize();
}

// A window of the program's own that opened smaller than the screen is
// asked for 80 x 25 (a buffer that large first, since a window cannot
// outgrow its buffer). Some console hosts keep their own size; then the
// notice asks the user.
void Win32Terminal::State::askForScreenSize() {
    const std::optional<ConsoleWindow> now = host->window();
    if (!now || holdsScreen(now->width, now->height)) return;
    host->setBufferSize(std::max(now->bufferWidth, int{Screen::Columns}),
                        std::max(now->bufferHeight, int{Screen::Rows}));
    const COORD largest = host->largestWindow();
    const int width = std::min(std::max(now->width, int{Screen::Columns}), std::max<int>(largest.X, now->width));
    const int height = std::min(std::max(now->height, int{Screen::Rows}), std::max<int>(largest.Y, now->height));
    host->setWindow(0, 0, width, height);
}

// The size that counts is the window's. The buffer is made at least as
// large as the screen, so that the window can grow to it, and is cut to a
// window that holds the screen. Then the screen is drawn again, or the
// notice while the window is too small.
void Win32Terminal::State::checkSize() {
    std::optional<ConsoleWindow> now = host->window();
    if (!now) return;
    int bufferWidth = std::max(now->bufferWidth, int{Screen::Columns});
    int bufferHeight = std::max(now->bufferHeight, int{Screen::Rows});
    if (holdsScreen(now->width, now->height)) {
        bufferWidth = now->width;
        bufferHeight = now->height;
    }
    if ((bufferWidth != now->bufferWidth || bufferHeight != now->bufferHeight) &&
        host->setBufferSize(bufferWidth, bufferHeight)) {
        now = host->window().value_or(*now);
    }
    if (*now == window && clean) return;
    window = *now;
    clean = false;
    redraw();
}

std::optional<PcKey> Win32Terminal::State::readKey(int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    for (;;) {
        if (auto key = decoder.next()) {
            // Keys pressed while the size notice shows do nothing.
            if (!tooSmall()) return key;
            continue;
        }
        checkSize();
        DWORD waitMs = INFINITE;
        if (timeoutMs >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            waitMs = static_cast<DWORD>(std::max<long long>(left.count(), 0));
        }
        if (tooSmall()) waitMs = std::min(waitMs, NoticeRecheckMs);
        if (!host->waitForInput(waitMs)) {
            if (timeoutMs >= 0 && Clock::now() >= deadline) return std::nullopt;
            continue;
        }
        for (const INPUT_RECORD& record : host->readInput()) {
            if (record.EventType == KEY_EVENT) decoder.feed(record.Event.KeyEvent);
        }
        // Whatever the events were (a size change, focus, a menu), the
        // window may be another size now.
        checkSize();
    }
}

void Win32Terminal::State::show(const Screen& screen, int row, int column) {
    last = screen;
    lastRow = row;
    lastColumn = column;
    shown = true;
    redraw();
}

void Win32Terminal::State::redraw() {
    if (tooSmall()) {
        drawNotice();
        return;
    }
    if (!shown) return;
    if (!clean) host->clear();
    clean = true;
    host->writeCells(consoleCells(last), window.left, window.top);
    host->setCursor(window.left + lastColumn, window.top + lastRow);
}

void Win32Terminal::State::drawNotice() {
    host->clear();
    clean = false;
    const std::string text = sizeNoticeText(window.width, window.height);
    const std::wstring wide(text.begin(), text.end());
    host->writeText(wide, window.left, window.top);
    host->setCursor(window.left + static_cast<int>(wide.size()), window.top);
}

void Win32Terminal::State::finish(const Screen& finalScreen) {
    if (finished) return;
    finished = true;
    host->restoreUser();
    int lastRowWithText = -1;
    std::array<std::wstring, Screen::Rows> rows;
    for (int row = 0; row < Screen::Rows; ++row) {
        std::string bytes = finalScreen.rowText(row);
        while (!bytes.empty() && (bytes.back() == ' ' || bytes.back() == '\0')) bytes.pop_back();
        if (!bytes.empty()) lastRowWithText = row;
        std::wstring& text = rows[static_cast<std::size_t>(row)];
        for (char byte : bytes) text.push_back(static_cast<wchar_t>(cp437ToUnicode(static_cast<std::uint8_t>(byte))));
    }
    std::wstring out;
    for (int row = 0; row <= lastRowWithText; ++row) out += rows[static_cast<std::size_t>(row)] + L"\r\n";
    host->writeClosing(out);
}

Win32Terminal::Win32Terminal(Options options) : Win32Terminal(std::make_unique<SystemConsole>(), options) {}

Win32Terminal::Win32Terminal(std::unique_ptr<ConsoleHost> host, Options options)
    : state_(std::make_unique<State>(std::move(host), options)) {}

Win32Terminal::~Win32Terminal() = default;

void Win32Terminal::show(const Screen& screen, int row, int column) { state_->show(screen, row, column); }

std::optional<PcKey> Win32Terminal::readKey(int timeoutMs) { return state_->readKey(timeoutMs); }

void Win32Terminal::discardTypeAhead() {
    state_->host->discardInput();
    state_->decoder.clear();
    // A size change may have been among the events dropped.
    state_->checkSize();
}

void Win32Terminal::finish(const Screen& finalScreen) { state_->finish(finalScreen); }

}  // namespace voska
