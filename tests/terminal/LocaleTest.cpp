// How the terminal tells the user's encoding from the locale's name.
#include <gtest/gtest.h>

#include "console/posix/Locale.h"

using namespace voska;

TEST(Locale, TheEncodingComesFromTheFirstVariableSetAndNotEmpty) {
    struct Case {
        const char* lcAll;
        const char* lcCtype;
        const char* lang;
        const char* name;
    };
    // A null stands for an unset variable. In the second case LC_ALL is set but empty, so LC_CTYPE
    // decides although LANG names UTF-8.
    const Case cases[] = {
        {"de_DE.UTF-8", "fr_FR.ISO-8859-1", "C", "de_DE.UTF-8"},
        {"", "fr_FR.ISO-8859-1", "C.UTF-8", "fr_FR.ISO-8859-1"},
        {nullptr, nullptr, "en_GB.utf8", "en_GB.utf8"},
        {nullptr, "", "", ""},
        {nullptr, nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(encodingLocaleName(c.lcAll, c.lcCtype, c.lang), c.name) << c.name;
    }
}

TEST(Locale, UTF8IsKnownInEverySpellingAndNothingElseIs) {
    // Case, punctuation and blanks within the encoding do not count, nor does a modifier after the
    // @.
    for (const char* name : {"en_US.UTF-8", "C.UTF-8", "C.utf8", "de_DE.utf8@euro", "ja_JP.UTF8", "x.U_T-F 8"}) {
        EXPECT_TRUE(namesUtf8(name)) << name;
    }
    // The encoding is what lies between the dot and the @: a bare utf8 has no dot, the last name
    // has utf8 only as its modifier, and utf8x shows that a matching beginning is not enough.
    for (const char* name : {"", "C", "POSIX", "en_US", "de_DE@euro", "de_DE.ISO-8859-1", "ru_RU.KOI8-R",
                             "en_US.UTF-16", "utf8", "xx.utf8x", "de_DE.ISO-8859-15@utf8"}) {
        EXPECT_FALSE(namesUtf8(name)) << name;
    }
}
