#include "system/SystemMessages.h"

#include <clocale>
#include <cstring>

#include "system/HostLocale.h"

namespace voska {

namespace {

bool userLanguageWanted = false;
// Windows has no LC_MESSAGES: its messages come in the language of Windows.
#ifdef LC_MESSAGES
bool userLanguageTaken = false;
#endif

}  // namespace

void messagesInUserLanguage() { userLanguageWanted = HostLocaleData; }

std::string systemMessage(int error) {
#ifdef LC_MESSAGES
    if (userLanguageWanted && !userLanguageTaken) {
        userLanguageTaken = true;
        std::setlocale(LC_MESSAGES, "");
    }
#endif
    return std::strerror(error);
}

}  // namespace voska
