#include "console/posix/TerminfoExpansion.h"

#include <string_view>

// libtinfo's, declared here as term.h does: term.h's capability macros
// (lines, columns, ...) would stand in for names of ours.
extern "C" char* tiparm(const char* form, ...);

namespace voska {

namespace {

// Whether any %-operation of the string is %s or %l, read as tiparm reads
// its printf-like operations: ':' and then '-' as flags, '#', ' ', '.' and
// digits before the conversion.
bool takesText(std::string_view form) {
    for (std::size_t i = 0; i < form.size(); ++i) {
        if (form[i] != '%') continue;
        std::size_t at = i + 1;
        if (at < form.size() && form[at] == '%') {
            i = at;
            continue;
        }
        bool colon = false;
        while (at < form.size()) {
            const char c = form[at];
            if (c == ':') {
                colon = true;
            } else if (!(c == '#' || c == ' ' || c == '.' || (c >= '0' && c <= '9') || (c == '-' && colon))) {
                break;
            }
            ++at;
        }
        if (at < form.size() && (form[at] == 's' || form[at] == 'l')) return true;
    }
    return false;
}

}  // namespace

std::string terminfoExpansion(const std::string& form, int first, int second) {
    if (form.empty() || takesText(form)) return {};
    // tiparm reads as many numbers as the string names (%p1 to %p9): the
    // ones it does not take are 0.
    const char* text = tiparm(form.c_str(), first, second, 0, 0, 0, 0, 0, 0, 0);
    return text != nullptr ? std::string(text) : std::string();
}

}  // namespace voska
