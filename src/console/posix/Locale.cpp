#include "console/posix/Locale.h"

#include <langinfo.h>
#include <libintl.h>

#include <array>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "system/HostLocale.h"
#include "system/SystemMessages.h"

namespace voska {

namespace {

// The C library's translations of its own messages (strerror's).
constexpr const char* SystemMessagesDomain = "libc";

// The codeset the loaded LC_CTYPE names: UTF-8, or the 8-bit table the C
// library gives for bytes 128-255.
InputCharset loadedCharset() {
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return InputCharset::Utf8();
    std::array<char32_t, 128> upper{};
    for (int byte = 128; byte < 256; ++byte) {
        const wint_t ch = std::btowc(byte);
        upper[static_cast<std::size_t>(byte - 128)] = ch == WEOF ? 0 : static_cast<char32_t>(ch);
    }
    return InputCharset::EightBit(upper);
}

}  // namespace

std::string encodingLocaleName(const char* lcAll, const char* lcCtype, const char* lang) {
    for (const char* value : {lcAll, lcCtype, lang}) {
        if (value != nullptr && *value != '\0') return value;
    }
    return {};
}

bool namesUtf8(std::string_view localeName) {
    const std::size_t dot = localeName.find('.');
    if (dot == std::string_view::npos) return false;
    std::string_view codeset = localeName.substr(dot + 1);
    codeset = codeset.substr(0, codeset.find('@'));
    // The C library compares codesets in lower case with only their letters
    // and digits: UTF-8, utf8 and UTF8 are one.
    std::string normal;
    for (const char c : codeset) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            normal.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        }
    }
    return normal == "utf8";
}

InputCharset takeUserLocale() {
    messagesInUserLanguage();
    if (namesUtf8(encodingLocaleName(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG")))) {
        // Without the tables the messages would come transliterated to ASCII.
        bind_textdomain_codeset(SystemMessagesDomain, "UTF-8");
        return InputCharset::Utf8();
    }
    // Without the host's tables, the C locale's ASCII: other bytes are no
    // characters, and glyphs have their ASCII stand-ins.
    if (HostLocaleData) std::setlocale(LC_CTYPE, "");
    return loadedCharset();
}

}  // namespace voska
