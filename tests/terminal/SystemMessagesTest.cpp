// The system's messages: the C library's own until the user's language is
// asked for, and that language's data loaded only with the first message.
#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

#include "system/SystemMessages.h"

using namespace voska;

namespace {

std::string messagesLocale() { return std::setlocale(LC_MESSAGES, nullptr); }

}  // namespace

TEST(SystemMessages, TheUserLanguageIsTakenWithTheFirstMessage) {
    ASSERT_EQ(setenv("LC_ALL", "C.UTF-8", 1), 0);
    ASSERT_EQ(messagesLocale(), "C");
    EXPECT_EQ(systemMessage(ENOENT), std::strerror(ENOENT));
    EXPECT_EQ(messagesLocale(), "C") << "no language was asked for";

    messagesInUserLanguage();
    EXPECT_EQ(messagesLocale(), "C") << "nothing is loaded before a message is needed";
    EXPECT_EQ(systemMessage(EACCES), std::strerror(EACCES));
    EXPECT_EQ(messagesLocale(), "C.UTF-8");
    std::setlocale(LC_MESSAGES, "C");
}
