// The user's locale: the language of the system's messages and the
// encoding of names and messages, with locales the test builds for itself
// (localedef) where the system has their sources and the C library's
// translations.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/ShellDriver.h"

namespace voska::e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* Language = "es_ES";
const fs::path LocaleSources = "/usr/share/i18n/locales";
const fs::path Translations = "/usr/share/locale/es/LC_MESSAGES/libc.mo";

struct UserLocale : ::testing::Test {
    Workspace workspace;
    fs::path locales = fs::path(workspace.dir()) / "locales";

    // The locale Language in `codeset`, built under `locales`; false when the
    // system cannot build it.
    bool build(const std::string& codeset) {
        fs::create_directories(locales);
        const fs::path target = locales / (std::string(Language) + "." + codeset);
        const std::string command = "localedef -i " + std::string(Language) + " -f " + codeset + " '" +
                                    target.string() + "' >/dev/null 2>&1";
        // Warnings make the status 1 with the locale built: what counts is the locale.
        [[maybe_unused]] const int status = std::system(command.c_str());
        return fs::exists(target / "LC_CTYPE");
    }

    SessionOptions options(const std::string& codeset) {
        SessionOptions o = workspace.options();
        o.environment["LOCPATH"] = locales.string();
        o.environment["LC_ALL"] = std::string(Language) + "." + codeset;
        return o;
    }

    void SetUp() override {
        if (!fs::exists(LocaleSources / Language) || !fs::exists(Translations)) {
            GTEST_SKIP() << "no " << Language << " locale source or C library translations here";
        }
        // A link to itself: opening it fails with "too many levels of
        // symbolic links", whose Spanish has an accented letter.
        fs::create_symlink("bucle", fs::path(workspace.dir()) / "bucle");
    }
};

TEST_F(UserLocale, SystemMessagesAreInTheUsersLanguageAndShowAsGlyphs) {
    struct Case {
        const char* codeset;
        const char* reason;  // on a UTF-8 terminal the glyph, else its ASCII stand-in
    };
    const Case cases[] = {
        {"UTF-8", "Demasiados niveles de enlaces simb\u00f3licos"},
        {"ISO-8859-1", "Demasiados niveles de enlaces simbolicos"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(build(c.codeset)) << c.codeset;
        auto s = startAtPrompt(options(c.codeset));
        ASSERT_TRUE(s) << c.codeset;
        s->send("bucle\r");
        EXPECT_TRUE(s->waitForRow(23, cannotOpenLine("bucle", c.reason))) << c.codeset << "\n" << s->screenText();
        // An editor opened on it says the same under its fields.
        s->send("a");
        EXPECT_TRUE(s->waitForRow(24, std::string("Changes are not saved: ") + c.reason))
            << c.codeset << "\n" << s->screenText();
    }
}

// In an 8-bit locale a typed letter is one byte of its codeset, and the
// name is opened with that byte.
TEST_F(UserLocale, AnEightBitNameIsOpenedByItsBytes) {
    ASSERT_TRUE(build("ISO-8859-1"));
    const std::string name = "canci\xf3n.img";
    fs::copy_file(workspace.imagePath(), fs::path(workspace.dir()) / name);
    auto s = startAtPrompt(options("ISO-8859-1"));
    ASSERT_TRUE(s);
    s->send(name);
    ASSERT_TRUE(s->waitFor([&] { return s->row(22) == "?cancion.img"; })) << s->screenText();
    s->send("\r");
    ASSERT_TRUE(s->waitFor([&] { return showsMenu(*s); })) << s->screenText();
    EXPECT_EQ(s->row(23), "") << s->screenText();
}

}  // namespace
}  // namespace voska::e2e
