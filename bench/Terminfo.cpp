/*
 * Looks up capabilities of one terminal type through libtinfo. The library works on a global
 * current terminal, so each lookup first makes this object's entry current and leaves it so. The
 * destructor puts back the entry that was current at construction, which must still exist then.
 */
#include "Terminfo.h"

#include <fcntl.h>
#include <unistd.h>

#include <term.h>

#include <stdexcept>

namespace voska::bench {

namespace {

// tigetstr answers null for a capability the type lacks and -1 as a pointer for a name that is no
// string capability.
bool present(const char* cap) { return cap != nullptr && cap != reinterpret_cast<char*>(-1); }

// Drops delay marks such as $<5>, so "ab$<5>c" becomes "abc". A mark without its closing bracket
// stays in the text.
std::string withoutPadding(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '<') {
            const auto close = text.find('>', i);
            if (close != std::string::npos) {
                i = close;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace

TerminfoEntry::TerminfoEntry(const std::string& term) {
    fd_ = ::open("/dev/null", O_WRONLY);
    previous_ = cur_term;
    int error = 0;
    // With an error pointer setupterm returns on failure; given null it would print a message and
    // end the process. The descriptor is closed by hand because the destructor does not run after
    // a throwing constructor.
    if (setupterm(term.c_str(), fd_, &error) != 0) {
        ::close(fd_);
        throw std::runtime_error("no terminfo entry for " + term);
    }
    own_ = cur_term;
}

TerminfoEntry::~TerminfoEntry() {
    set_curterm(static_cast<TERMINAL*>(previous_));
    del_curterm(static_cast<TERMINAL*>(own_));
    ::close(fd_);
}

std::optional<std::string> TerminfoEntry::string(const char* capability) const {
    set_curterm(static_cast<TERMINAL*>(own_));
    const char* value = tigetstr(capability);
    if (!present(value)) return std::nullopt;
    return std::string(value);
}

bool TerminfoEntry::flag(const char* capability) const {
    set_curterm(static_cast<TERMINAL*>(own_));
    // Both an absent flag (0) and a name that is no boolean capability (-1) give false.
    return tigetflag(capability) > 0;
}

std::optional<std::string> TerminfoEntry::format(const char* capability, int first, int second) const {
    set_curterm(static_cast<TERMINAL*>(own_));
    const char* value = tigetstr(capability);
    if (!present(value)) return std::nullopt;
    const char* filled = tiparm(value, first, second);
    if (filled == nullptr) return std::nullopt;
    return withoutPadding(filled);
}

}  // namespace voska::bench
