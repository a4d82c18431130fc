#include "console/posix/PosixTerminal.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>

#include "console/posix/FullWrite.h"
#include "console/posix/Locale.h"
#include "console/posix/PosixInput.h"
#include "console/posix/PosixOutput.h"
#include "console/posix/PosixSession.h"
#include "console/posix/TerminalDescription.h"
#include "console/posix/TerminfoExpansion.h"
#include "system/SystemMessages.h"

namespace voska {

namespace {

constexpr int In = STDIN_FILENO;
constexpr int Out = STDOUT_FILENO;

// Continued in the background, the program looks this often whether the
// terminal has become its own again, in case no SIGCONT says so.
constexpr auto ForegroundCheck = std::chrono::seconds(1);

using TimePoint = PosixInput::TimePoint;

std::optional<TimePoint> earliest(std::optional<TimePoint> a, std::optional<TimePoint> b) {
    if (!a) return b;
    if (!b) return a;
    return std::min(*a, *b);
}

// The alternate screen, the keypad's application mode (so that the keys
// send what the entry says) and a visible cursor.
std::string enterSequence(const TerminalCaps& caps) { return caps[Cap("smcup")] + caps[Cap("smkx")] + caps[Cap("cnorm")]; }

// Back to where the user was: the cursor on the bottom row (where a
// terminal without an alternate screen goes on), attributes and colours
// off, the cursor visible, the keypad and the alternate screen left.
std::string leaveSequence(const TerminalCaps& caps) {
    return terminfoExpansion(caps[Cap("cup")], caps.height - 1, 0) + caps[Cap("sgr0")] + caps[Cap("op")] +
           caps[Cap("cnorm")] + caps[Cap("rmkx")] + caps[Cap("rmcup")];
}

InputDecoder::Options inputOptions(const TerminalDescription& description, const InputCharset& charset) {
    InputDecoder::Options options;
    options.charset = charset;
    options.escDelay = escDelayFromEnvironment();
    options.extraSequences = description.keySequences;
    return options;
}

termios userMode() {
    if (!isatty(In) || !isatty(Out)) throw TerminalError("standard input and output must be a terminal");
    termios mode{};
    if (tcgetattr(In, &mode) != 0) {
        throw TerminalError(std::string("cannot read the terminal's mode: ") + systemMessage(errno));
    }
    return mode;
}

}  // namespace

struct PosixTerminal::State {
    State(const termios& user, const InputCharset& localeCharset)
        : State(user, localeCharset,
                describeTerminal(std::getenv("TERM"), Out, editorMode(user), localeCharset.utf8)) {}
    State(const termios& user, const InputCharset& localeCharset, const TerminalDescription& description)
        : session(In, Out, user),
          output(Out, description.caps),
          charset(localeCharset),
          input(In, inputOptions(description, charset)) {
        session.setSequences(enterSequence(output.caps()), leaveSequence(output.caps()));
        session.start();
    }

    // The terminal is the program's to use: its modes are set and the
    // process is in the foreground.
    bool ours() const { return session.active() && !session.waitingForForeground(); }

    void handleSignals();
    std::optional<PcKey> readKey(int timeoutMs, bool askSystem = true);
    void finish(const Screen& finalScreen);

    PosixSession session;
    PosixOutput output;
    // The locale's encoding, read once: for the keys and for names shown.
    InputCharset charset;
    PosixInput input;
    bool finished = false;
};

// The signals are only let through inside the wait, so this runs between
// two updates, never in the middle of one.
void PosixTerminal::State::handleSignals() {
    const SignalEvents events = session.takeEvents();
    if (events.stopRequested) session.suspend();
    const bool resumed = session.resumeIfForeground();
    if (!(events.resized || resumed) || !ours()) return;
    // The size may have changed while the program was stopped too.
    const TerminalCaps& caps = output.caps();
    output.resize(terminalSize(Out).value_or(TerminalSize{caps.width, caps.height}));
    session.setSequences(enterSequence(output.caps()), leaveSequence(output.caps()));
}

std::optional<PcKey> PosixTerminal::State::readKey(int timeoutMs, bool askSystem) {
    const auto until = timeoutMs > 0 ? std::optional(InputDecoder::Clock::now() + std::chrono::milliseconds(timeoutMs))
                                     : std::nullopt;
    for (;;) {
        handleSignals();
        if (ours()) {
            if (auto key = input.next()) {
                // Keys pressed while the size notice shows do nothing.
                if (output.tooSmall()) continue;
                return key;
            }
        }
        if (timeoutMs == 0) {
            if (askSystem && ours() && input.readArrived()) continue;
            return std::nullopt;
        }
        // A held lone Esc is decided by its deadline; in the background only
        // a signal or the foreground check ends the wait.
        const std::optional<TimePoint> wakeAt =
            ours() ? earliest(until, input.deadline()) : earliest(until, InputDecoder::Clock::now() + ForegroundCheck);
        const PosixInput::Woken woken = input.wait(wakeAt, session.waitMask(), ours());
        if (woken == PosixInput::Woken::Input) {
            input.read();
        } else if (woken == PosixInput::Woken::Time && until && InputDecoder::Clock::now() >= *until) {
            return std::nullopt;
        }
    }
}

void PosixTerminal::State::finish(const Screen& finalScreen) {
    if (finished) return;
    finished = true;
    const std::string closing = output.closingText(finalScreen);
    session.stop();
    writeFully(Out, closing);
}

// The locale comes first, so that even the reason the terminal cannot be
// taken is in the user's language.
PosixTerminal::PosixTerminal() {
    const InputCharset charset = takeUserLocale();
    state_ = std::make_unique<State>(userMode(), charset);
}

PosixTerminal::~PosixTerminal() = default;

void PosixTerminal::show(const Screen& screen, int row, int column) {
    if (state_->ours()) {
        state_->output.show(screen, row, column);
    } else {
        state_->output.hold(screen, row, column);
    }
}

std::optional<PcKey> PosixTerminal::readKey(int timeoutMs) { return state_->readKey(timeoutMs); }

std::optional<PcKey> PosixTerminal::readReceivedKey() { return state_->readKey(0, false); }

std::string PosixTerminal::glyphsOfTyped(std::string_view typed) const {
    return glyphsOfTypedText(typed, state_->charset);
}

std::optional<char32_t> PosixTerminal::characterOfTyped(std::string_view typed) const {
    return characterOfTypedText(typed, state_->charset);
}

void PosixTerminal::discardTypeAhead() {
    if (state_->ours()) state_->input.discard();
}

void PosixTerminal::finish(const Screen& finalScreen) { state_->finish(finalScreen); }

}  // namespace voska
