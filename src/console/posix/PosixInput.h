#pragma once

#include <signal.h>

#include <array>
#include <optional>

#include "console/InputDecoder.h"
#include "console/Key.h"

namespace voska {

// The terminal's input: one wait in the kernel, one read of everything that
// has arrived, and the decoder that turns the bytes into keys.
class PosixInput {
public:
    using TimePoint = InputDecoder::TimePoint;

    PosixInput(int fd, InputDecoder::Options options);

    // The next decoded key; a held lone Esc whose time is up counts.
    std::optional<PcKey> next();
    // When the decoder decides what it holds without more input (a lone
    // Esc); nothing when it holds nothing undecided.
    std::optional<TimePoint> deadline() const { return decoder_.deadline(); }

    // Reads what has already arrived, without waiting; false when nothing has.
    bool readArrived();

    enum class Woken { Input, Signal, Time };
    // Waits until input arrives, a signal that `mask` lets through comes, or
    // `until` passes (nothing: no limit). Without watchTerminal only a signal
    // or the time ends the wait. Throws TerminalError when the terminal has
    // hung up.
    Woken wait(std::optional<TimePoint> until, const sigset_t& mask, bool watchTerminal);
    // One read of everything that has arrived, up to the buffer's size.
    // Throws TerminalError when the terminal has hung up.
    void read();

    // Drops the keys typed ahead: in the kernel and in the decoder.
    void discard();

private:
    int fd_;
    InputDecoder decoder_;
    // Left uninitialised: only what a read fills is ever touched.
    std::array<char, 65536> buffer_;
};

// The Esc delay: $ESCDELAY in milliseconds when it is a whole number of
// them, at most MaxEscDelay (a larger one is taken as that, so that a huge
// number never overflows into no delay at all); 50 when it is unset, empty,
// negative or no number.
inline constexpr std::chrono::milliseconds MaxEscDelay{10000};
std::chrono::milliseconds escDelayFrom(const char* text);
std::chrono::milliseconds escDelayFromEnvironment();

}  // namespace voska
