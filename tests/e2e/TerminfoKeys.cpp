/*
 * Builds the list of PC keys with their terminfo names and codes, and looks up what one terminal
 * type sends for them. The constructor loads the terminal's entry, copies the strings it finds
 * into a map and puts back the terminal that was current before; get() then reads only the map.
 */
#include "e2e/TerminfoKeys.h"

#include <fcntl.h>
#include <term.h>
#include <unistd.h>

#include <stdexcept>

namespace voska::e2e {

const std::vector<KeyCap>& pcKeyCaps() {
    static const std::vector<KeyCap> caps = [] {
        std::vector<KeyCap> list = {
            {"Up", "kcuu1", 72},   {"Down", "kcud1", 80}, {"Left", "kcub1", 75}, {"Right", "kcuf1", 77},
            {"Home", "khome", 71}, {"End", "kend", 79},   {"PgUp", "kpp", 73},   {"PgDn", "knp", 81},
            {"Ins", "kich1", 82},  {"Del", "kdch1", 83},
        };
        // F1-F10, then the shifted, control and alt banks as terminfo numbers them.
        const struct {
            const char* prefix;
            int firstCap;
            int firstCode;
        } banks[] = {{"", 1, 59}, {"Shift+", 13, 84}, {"Ctrl+", 25, 94}, {"Alt+", 49, 104}};
        for (const auto& bank : banks) {
            for (int n = 1; n <= 10; ++n) {
                // Shift+F3 is n = 3 in the second bank: capability 13 + 3 - 1 gives kf15, code 84
                // + 3 - 1 gives 86.
                list.push_back({std::string(bank.prefix) + "F" + std::to_string(n),
                                "kf" + std::to_string(bank.firstCap + n - 1),
                                static_cast<std::uint8_t>(bank.firstCode + n - 1)});
            }
        }
        return list;
    }();
    return caps;
}

TerminfoKeys::TerminfoKeys(const std::string& term) : term_(term) {
    const int fd = ::open("/dev/null", O_WRONLY);
    int error = 0;
    TERMINAL* previous = cur_term;
    // With an error pointer passed, setupterm returns its failure instead of ending the process.
    if (setupterm(term.c_str(), fd, &error) != 0) {
        ::close(fd);
        throw std::runtime_error("no terminfo entry for " + term);
    }
    std::vector<std::string> names = {"smkx", "rmkx"};
    for (const KeyCap& key : pcKeyCaps()) names.push_back(key.cap);
    for (const std::string& name : names) {
        char* value = tigetstr(name.c_str());
        // A null means the capability is absent, -1 that it is no string capability.
        if (value != nullptr && value != reinterpret_cast<char*>(-1)) strings_[name] = value;
    }
    // Frees the entry loaded above, so the strings must be copied by now.
    del_curterm(set_curterm(previous));
    ::close(fd);
}

std::optional<std::string> TerminfoKeys::get(const std::string& cap) const {
    const auto it = strings_.find(cap);
    if (it == strings_.end()) return std::nullopt;
    return it->second;
}

}  // namespace voska::e2e
