/*
 * Moves bytes from the terminal's descriptor into the decoder and hands out the keys it makes of
 * them. A caller asks next() for a key, and when there is none waits until deadline(), then calls
 * read() if input woke it. Both the wait and the read throw once the terminal is gone. The Esc
 * delay is parsed here too.
 */
#include "console/posix/PosixInput.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/TerminalError.h"
#include "system/SystemMessages.h"

namespace voska {

namespace {

constexpr auto DefaultEscDelay = std::chrono::milliseconds(50);

[[noreturn]] void hungUp() { throw TerminalError("the terminal has hung up"); }

}  // namespace

std::chrono::milliseconds escDelayFrom(const char* text) {
    if (text == nullptr || *text == '\0') return DefaultEscDelay;
    char* end = nullptr;
    errno = 0;
    const long long ms = std::strtoll(text, &end, 10);
    // Text left after the number, as in "20ms", gives the default instead of 20.
    if (*end != '\0' || ms < 0) return DefaultEscDelay;
    // Past the range of a number (ERANGE) is past the cap too.
    if ((errno == ERANGE && ms > 0) || ms > MaxEscDelay.count()) return MaxEscDelay;
    if (errno != 0) return DefaultEscDelay;
    return std::chrono::milliseconds(ms);
}

std::chrono::milliseconds escDelayFromEnvironment() { return escDelayFrom(std::getenv("ESCDELAY")); }

PosixInput::PosixInput(int fd, InputDecoder::Options options) : fd_(fd), decoder_(std::move(options)) {}

std::optional<PcKey> PosixInput::next() { return decoder_.next(InputDecoder::Clock::now()); }

// Asking how much has arrived is no wait: readKey(0) stays a poll that
// costs nothing in the kernel but this question.
bool PosixInput::readArrived() {
    int arrived = 0;
    // With nothing arrived the read is skipped, since it could block; a failed query counts as
    // nothing arrived.
    if (ioctl(fd_, FIONREAD, &arrived) != 0 || arrived <= 0) return false;
    read();
    return true;
}

PosixInput::Woken PosixInput::wait(std::optional<TimePoint> until, const sigset_t& mask, bool watchTerminal) {
    timespec limit{};
    if (until) {
        // A deadline already past becomes a zero wait, because ppoll rejects a negative one. 1.5
        // seconds left gives tv_sec 1 and tv_nsec 500000000.
        const auto left = std::max(*until - InputDecoder::Clock::now(), InputDecoder::Clock::duration::zero());
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        limit.tv_sec = static_cast<time_t>(ns / 1000000000);
        limit.tv_nsec = static_cast<long>(ns % 1000000000);
    }
    pollfd terminal{fd_, POLLIN, 0};
    // ppoll swaps in the mask and waits as one step, so a signal blocked until now cannot slip in
    // unnoticed just before the wait.
    const int ready = ppoll(watchTerminal ? &terminal : nullptr, watchTerminal ? 1 : 0, until ? &limit : nullptr, &mask);
    if (ready < 0) {
        if (errno == EINTR) return Woken::Signal;
        throw TerminalError(std::string("cannot wait for the terminal: ") + systemMessage(errno));
    }
    if (ready == 0) return Woken::Time;
    // Input that comes together with a hangup still counts as input and is read first.
    if ((terminal.revents & POLLIN) == 0) hungUp();  // POLLHUP, POLLERR or POLLNVAL alone
    return Woken::Input;
}

void PosixInput::read() {
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
        if (n > 0) {
            decoder_.feed(std::string_view(buffer_.data(), static_cast<std::size_t>(n)), InputDecoder::Clock::now());
            return;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) return;
        // End of file (the other side closed) or EIO: the terminal is gone.
        hungUp();
    }
}

void PosixInput::discard() {
    // Both places must be emptied: bytes already read are out of the kernel's reach.
    tcflush(fd_, TCIFLUSH);
    decoder_.clear();
}

}  // namespace voska
