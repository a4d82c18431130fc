#include "console/posix/TerminalDescription.h"

#include <sys/ioctl.h>
#include <term.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "console/KeyTable.h"
#include "text/PrintableText.h"
#include "console/TerminalError.h"

// libtinfo has it, but only curses.h declares it, which nothing here may
// include.
extern "C" void use_env(bool);

namespace voska {

namespace {

bool present(const char* text) { return text != nullptr && text != reinterpret_cast<char*>(-1); }

// A capability without its padding ("$<5>"), which only matters to a terminal
// that needs time after slow operations, and which no terminal shows.
std::string withoutPadding(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '<') {
            if (const auto close = text.find('>', i); close != std::string_view::npos) {
                i = close;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string stringCapability(const char* name) {
    const char* text = tigetstr(name);
    return present(text) ? withoutPadding(text) : std::string();
}

// The entry loaded by setupterm, freed when the description has been read.
class LoadedEntry {
public:
    LoadedEntry(const char* term, int fd) {
        // Huge or stale LINES and COLUMNS must neither fail the load nor stand
        // for the size.
        use_env(false);
        int error = 0;
        if (setupterm(term, fd, &error) != 0) {  // OK, which only curses.h names
            if (error == -1) throw TerminalError("the terminfo database cannot be found");
            throw TerminalError("unknown terminal type \"" + printableText(term) + "\" (TERM)");
        }
    }
    ~LoadedEntry() { del_curterm(cur_term); }
    LoadedEntry(const LoadedEntry&) = delete;
    LoadedEntry& operator=(const LoadedEntry&) = delete;
};

ColorDepth colorDepth(const TerminalCaps& caps) {
    if (caps[Cap("setaf")].empty() || caps[Cap("setab")].empty()) return ColorDepth::None;
    const int colors = tigetnum("colors");
    return colors >= 16 ? ColorDepth::Sixteen : colors >= 8 ? ColorDepth::Eight : ColorDepth::None;
}

}  // namespace

std::optional<TerminalSize> terminalSize(int fd) {
    winsize size{};
    if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return std::nullopt;
    return TerminalSize{size.ws_col, size.ws_row};
}

TerminalDescription describeTerminal(const char* term, int fd, const termios& mode, bool utf8) {
    if (term == nullptr || *term == '\0') throw TerminalError("TERM is not set, so the terminal type is unknown");
    const LoadedEntry entry(term, fd);

    TerminalDescription description;
    TerminalCaps& caps = description.caps;
    for (std::size_t i = 0; i < CapRows.size(); ++i) caps.strings[i] = stringCapability(std::string(CapRows[i].name).c_str());
    if (caps[Cap("cup")].empty()) {
        throw TerminalError("the terminal type \"" + printableText(term) + "\" cannot place the cursor");
    }
    caps.backColorErase = tigetflag("bce") > 0;
    caps.autoMargins = tigetflag("am") > 0;
    caps.eatNewlineGlitch = tigetflag("xenl") > 0;
    caps.depth = colorDepth(caps);

    caps.lineFeedReturns = (mode.c_oflag & OPOST) != 0 && (mode.c_oflag & ONLCR) != 0;
    caps.utf8 = utf8;

    // A terminal that cannot tell its size is taken at the size its entry
    // gives.
    const auto size = terminalSize(fd);
    caps.width = size ? size->width : std::max(tigetnum("cols"), 0);
    caps.height = size ? size->height : std::max(tigetnum("lines"), 0);

    for (const TerminfoKey& key : terminfoKeys()) {
        const char* bytes = tigetstr(key.name.c_str());
        if (present(bytes) && *bytes != '\0') description.keySequences.emplace_back(bytes, key.key);
    }
    return description;
}

}  // namespace voska
