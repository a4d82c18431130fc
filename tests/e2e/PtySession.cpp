#include "e2e/PtySession.h"

#include "console/Cp437.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <thread>

extern char** environ;

namespace voska::e2e {

namespace {

// Variables that would tell the program a size other than the terminal's.
constexpr const char* Dropped[] = {"LINES", "COLUMNS", "TMUX", "TERMCAP", "TERMINFO"};

std::vector<std::string> childEnvironment(const SessionOptions& options) {
    std::map<std::string, std::optional<std::string>> vars;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        const auto eq = entry.find('=');
        if (eq != std::string::npos) vars[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    for (const char* name : Dropped) vars.erase(name);
    vars.erase("LANG");
    vars["LC_ALL"] = "C.UTF-8";
    vars["TERM"] = options.term;
    for (const auto& [name, value] : options.environment) vars[name] = value;
    std::vector<std::string> result;
    for (const auto& [name, value] : vars) {
        if (value) result.push_back(name + "=" + *value);
    }
    return result;
}

[[noreturn]] void runChild(const SessionOptions& options, const std::string& program,
                           const std::vector<std::string>& env) {
    if (!options.workingDirectory.empty() && ::chdir(options.workingDirectory.c_str()) != 0) _exit(126);
    std::vector<std::string> args = options.wrapper;
    args.push_back(program);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envCopy = env;
    std::vector<char*> envp;
    for (auto& e : envCopy) envp.push_back(e.data());
    envp.push_back(nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execvpe(argv[0], argv.data(), envp.data());
    _exit(127);
}

}  // namespace

std::string ExitStatus::describe() const {
    return exited ? "exit code " + std::to_string(code)
                  : "signal " + std::to_string(code) + " (" + strsignal(code) + ")";
}

std::string toUtf8(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) appendUtf8(out, c);
    return out;
}

PtySession::PtySession(SessionOptions options) : rows_(options.rows), columns_(options.columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows_);
    size.ws_col = static_cast<unsigned short>(columns_);
    if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
        throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
    }
    ::tcgetattr(slave_, &initial_);

    vt_ = vterm_new(rows_, columns_);
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_enable_altscreen(screen_, 1);
    static const VTermScreenCallbacks callbacks{.damage = nullptr,
                                                .moverect = nullptr,
                                                .movecursor = nullptr,
                                                .settermprop = &PtySession::onSetTermProp,
                                                .bell = nullptr,
                                                .resize = nullptr,
                                                .sb_pushline = nullptr,
                                                .sb_popline = nullptr};
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    vterm_output_set_callback(vt_, &PtySession::onOutput, this);
    vterm_screen_reset(screen_, 1);

    const std::vector<std::string> env = childEnvironment(options);
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (pid_ == 0) {
        ::close(master_);
        if (::login_tty(slave_) != 0) _exit(125);
        runChild(options, VOSKA_EDITOR_PATH, env);
    }
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtySession::~PtySession() {
    if (pid_ > 0 && !status_) {
        ::kill(pid_, SIGKILL);
        int ignored = 0;
        ::waitpid(pid_, &ignored, 0);
    }
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
    if (vt_ != nullptr) vterm_free(vt_);
}

int PtySession::onSetTermProp(VTermProp prop, VTermValue* value, void* user) {
    auto* self = static_cast<PtySession*>(user);
    if (prop == VTERM_PROP_CURSORVISIBLE) self->cursorVisible_ = value->boolean != 0;
    if (prop == VTERM_PROP_ALTSCREEN) self->altScreen_ = value->boolean != 0;
    return 1;
}

// Answers the program's queries (cursor position, device attributes) as a
// terminal would.
void PtySession::onOutput(const char* bytes, std::size_t length, void* user) {
    auto* self = static_cast<PtySession*>(user);
    while (length > 0) {
        const ssize_t n = ::write(self->master_, bytes, length);
        if (n <= 0) return;
        bytes += n;
        length -= static_cast<std::size_t>(n);
    }
}

void PtySession::send(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            throw std::runtime_error(std::string("write to pty: ") + std::strerror(errno));
        } else {
            // The input queue is full: let the program read while we read its output.
            pump(5);
        }
    }
}

bool PtySession::waitInputConsumed(std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        int queued = 0;
        if (::ioctl(slave_, FIONREAD, &queued) != 0 || queued == 0) return true;
        if (std::chrono::steady_clock::now() > deadline || !running()) return false;
        pump(1);
    }
}

void PtySession::feed(const char* bytes, std::size_t length) {
    output_.append(bytes, length);
    vterm_input_write(vt_, bytes, length);
}

void PtySession::pump(int timeoutMs) {
    pollfd pfd{master_, POLLIN, 0};
    if (::poll(&pfd, 1, timeoutMs) <= 0) return;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) break;
        feed(buffer, static_cast<std::size_t>(n));
    }
    vterm_screen_flush_damage(screen_);
}

void PtySession::drain() { pump(0); }

// The kernel hands a pty's output to the master side asynchronously, so the
// last bytes of a program that has ended may not be readable yet. A marker
// written to the slave after the end queues behind them: once it is read,
// everything the program wrote has been read.
void PtySession::drainAfterExit() {
    if (drainedAfterExit_) return;
    drainedAfterExit_ = true;
    static constexpr std::string_view Marker = "\x1b]7777;end of output\x07";
    if (::write(slave_, Marker.data(), Marker.size()) != static_cast<ssize_t>(Marker.size())) return;
    std::string pending;
    const auto deadline = std::chrono::steady_clock::now() + WaitBound;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd pfd{master_, POLLIN, 0};
        if (::poll(&pfd, 1, 50) <= 0) continue;
        char buffer[16384];
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n > 0) pending.append(buffer, static_cast<std::size_t>(n));
        if (const auto at = pending.find(Marker); at != std::string::npos) {
            pending.erase(at, Marker.size());
            break;
        }
    }
    feed(pending.data(), pending.size());
    vterm_screen_flush_damage(screen_);
}

bool PtySession::waitFor(const std::function<bool()>& condition, std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        drain();
        if (condition()) return true;
        if (!running()) {
            drainAfterExit();
            return condition();
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pump(static_cast<int>(std::min<long long>(left.count(), 50)));
    }
}

bool PtySession::waitForRow(int r, const std::string& text, std::chrono::milliseconds bound) {
    return waitFor([&] { return row(r) == text; }, bound);
}

TermCell PtySession::cell(int r, int c) const {
    VTermScreenCell raw{};
    TermCell result;
    if (!vterm_screen_get_cell(screen_, VTermPos{r, c}, &raw)) return result;
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && raw.chars[i] != 0; ++i)
        result.text += static_cast<char32_t>(raw.chars[i]);
    result.defaultFg = VTERM_COLOR_IS_DEFAULT_FG(&raw.fg);
    result.indexed = VTERM_COLOR_IS_INDEXED(&raw.fg) && !result.defaultFg;
    if (result.indexed) result.fgIndex = raw.fg.indexed.idx;
    result.bold = raw.attrs.bold != 0;
    return result;
}

std::string PtySession::row(int r) const {
    std::u32string text;
    for (int c = 0; c < columns_; ++c) {
        const TermCell cl = cell(r, c);
        text += cl.text.empty() ? std::u32string(U" ") : cl.text;
    }
    const auto end = text.find_last_not_of(U' ');
    text.erase(end == std::u32string::npos ? 0 : end + 1);
    return toUtf8(text);
}

std::string PtySession::screenText() const {
    std::string text;
    for (int r = 0; r < rows_; ++r) text += std::to_string(r) + (r < 10 ? " |" : "|") + row(r) + "\n";
    return text;
}

ScreenShot PtySession::shot() const {
    ScreenShot s;
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) s.cells.push_back(cell(r, c));
    }
    s.cursorRow = cursorRow();
    s.cursorColumn = cursorColumn();
    return s;
}

int PtySession::cursorRow() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.row;
}

int PtySession::cursorColumn() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.col;
}

void PtySession::resize(int rows, int columns) {
    drain();
    rows_ = rows;
    columns_ = columns;
    vterm_set_size(vt_, rows, columns);
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ::ioctl(master_, TIOCSWINSZ, &size);
    ::kill(pid_, SIGWINCH);
}

void PtySession::signal(int signo) { ::kill(pid_, signo); }

std::optional<ExitStatus> PtySession::exitStatus() {
    if (status_) return status_;
    int raw = 0;
    if (::waitpid(pid_, &raw, WNOHANG) != pid_) return std::nullopt;
    if (WIFEXITED(raw)) {
        status_ = ExitStatus{true, WEXITSTATUS(raw)};
    } else if (WIFSIGNALED(raw)) {
        status_ = ExitStatus{false, WTERMSIG(raw)};
    }
    return status_;
}

bool PtySession::running() { return !exitStatus().has_value(); }

std::optional<ExitStatus> PtySession::waitExit(std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (running()) {
        if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
        pump(10);
    }
    drainAfterExit();
    return status_;
}

termios PtySession::currentSettings() const {
    termios now{};
    ::tcgetattr(slave_, &now);
    return now;
}

}  // namespace voska::e2e
