#include "system/SystemMessages.h"

#include <clocale>
#include <cstring>

namespace voska {

namespace {

bool userLanguageWanted = false;
bool userLanguageTaken = false;

}  // namespace

void messagesInUserLanguage() { userLanguageWanted = true; }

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
