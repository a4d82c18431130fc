// The portable Linux archive's programs in an empty root: a folder holding
// only them and a terminfo entry, made the root directory (chroot as root,
// or in a user namespace otherwise), where no shared library, locale or
// configuration of any distribution is there to lean on. Under CI=true a
// test that cannot make the root, or finds no archive, fails rather than
// skips.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "e2e/ShellDriver.h"
#include "support/ProgramRun.h"
#include "support/TempImage.h"
#include "system/Version.h"

namespace voska::e2e {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> Programs = {"voska-editor", "voska-image", "voska-sample-image"};
constexpr const char* Term = "xterm-256color";
// Where the host keeps terminfo entries, to copy one from.
const std::vector<std::string> HostTerminfo = {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"};

bool inCi() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string(ci) == "true";
}

std::string archivePath() {
    const char* given = std::getenv("VOSKA_ARCHIVE");
    return given != nullptr && *given != '\0' ? given : VOSKA_DEFAULT_ARCHIVE;
}

// The host's program of that name, from PATH and the system's folders.
std::string hostProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = std::string(path ? path : "") + ":/usr/sbin:/sbin:/usr/bin:/bin";
    for (std::size_t start = 0; start < folders.size();) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const fs::path candidate = fs::path(folders.substr(start, end - start)) / name;
        if (!candidate.parent_path().empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        start = end + 1;
    }
    return {};
}

// The archive unpacked once for all tests.
class Archive {
public:
    static const Archive& get() {
        static const Archive archive;
        return archive;
    }
    // Why the programs cannot be had; empty when they can.
    std::string problem;
    fs::path folder;

private:
    Archive() {
        const std::string path = archivePath();
        if (!fs::exists(path)) {
            problem = "no archive at " + path + " (scripts/release makes it; VOSKA_ARCHIVE names another)";
            return;
        }
        const fs::path into = test::makeTempFolder("voska-archive-");
        const test::ProgramResult unpacked = test::runProgram(hostProgram("tar"), {"-xzf", path, "-C", into.string()});
        if (unpacked.status != 0) {
            problem = "tar cannot unpack " + path + ": " + unpacked.err;
            return;
        }
        folder = into / ("voska-editor-" + std::string(Version) + "-linux-x86_64");
        for (const std::string& program : Programs) {
            if (!fs::exists(folder / program)) problem = path + " holds no " + program;
        }
    }
};

// A folder with only the archive's programs in it (at its top) and what a
// test puts there, as the root directory of the programs run in it.
class EmptyRoot {
public:
    EmptyRoot() : dir_(test::makeTempFolder("voska-root-")) {
        problem_ = Archive::get().problem;
        if (!problem_.empty()) return;
        for (const std::string& program : Programs) fs::copy_file(Archive::get().folder / program, dir_ / program);
        // As root the root directory is changed directly; otherwise in a
        // user namespace where this user is root.
        if (::geteuid() != 0) namespaceRoot_ = {hostProgram("unshare"), "--map-root-user"};
        chroot_ = hostProgram("chroot");
        if (chroot_.empty() || (!namespaceRoot_.empty() && namespaceRoot_[0].empty())) {
            problem_ = "chroot or unshare is not installed";
            return;
        }
        const test::ProgramResult probe = run("voska-image", {"--version"});
        if (probe.status != 0) problem_ = "cannot run a program in a root of its own: " + probe.err;
    }
    ~EmptyRoot() {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    EmptyRoot(const EmptyRoot&) = delete;
    EmptyRoot& operator=(const EmptyRoot&) = delete;

    // Why the root cannot be used; empty when it can.
    const std::string& problem() const { return problem_; }
    const fs::path& dir() const { return dir_; }

    // The host's entry for the terminal type, copied into the folder (a path
    // inside the root) as terminfo lays entries out.
    void addTerminfo(const std::string& folder) const {
        const std::string entry = std::string(1, Term[0]) + "/" + Term;
        for (const std::string& host : HostTerminfo) {
            if (!fs::exists(fs::path(host) / entry)) continue;
            const fs::path target = dir_ / fs::path(folder).relative_path() / entry;
            fs::create_directories(target.parent_path());
            fs::copy_file(fs::path(host) / entry, target);
            return;
        }
        FAIL() << "the host has no terminfo entry " << entry;
    }

    // The command that runs a program of the root as its root directory,
    // with only these variables set (LANG=C.UTF-8 unless given).
    std::vector<std::string> wrapper(std::map<std::string, std::string> environment = {}) const {
        environment.emplace("LANG", "C.UTF-8");
        std::vector<std::string> command = {hostProgram("env"), "-i"};
        for (const auto& [name, value] : environment) command.push_back(name + "=" + value);
        command.insert(command.end(), namespaceRoot_.begin(), namespaceRoot_.end());
        command.insert(command.end(), {chroot_, dir_.string()});
        return command;
    }

    test::ProgramResult run(const std::string& program, const std::vector<std::string>& args) const {
        std::vector<std::string> command = wrapper();
        command.push_back("/" + program);
        command.insert(command.end(), args.begin(), args.end());
        return test::runProgram(command[0], std::vector<std::string>(command.begin() + 1, command.end()));
    }

    // The editor of the root in a pseudo-terminal.
    SessionOptions editor(std::map<std::string, std::string> environment = {}) const {
        SessionOptions options;
        options.term = Term;
        environment.emplace("TERM", Term);
        options.wrapper = wrapper(environment);
        options.program = "/voska-editor";
        return options;
    }

private:
    fs::path dir_;
    std::string problem_;
    std::string chroot_;
    std::vector<std::string> namespaceRoot_;
};

// A test that cannot have its root skips, or fails under CI.
#define REQUIRE_ROOT(root)                                                     \
    do {                                                                       \
        if (!(root).problem().empty()) {                                       \
            if (inCi()) FAIL() << (root).problem();                            \
            GTEST_SKIP() << (root).problem();                                  \
        }                                                                      \
    } while (false)

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(EmptyRoot, EachProgramSaysItsVersion) {
    EmptyRoot root;
    REQUIRE_ROOT(root);
    for (const std::string& program : Programs) {
        const test::ProgramResult run = root.run(program, {"--version"});
        EXPECT_EQ(run.status, 0) << program << ": " << run.err;
        EXPECT_EQ(run.out.rfind(program + " " + Version, 0), 0u) << program << ": " << run.out;
    }
}

TEST(EmptyRoot, VoskaImageDumpsAndApplies) {
    EmptyRoot root;
    REQUIRE_ROOT(root);
    ASSERT_EQ(root.run("voska-sample-image", {"/S.IMG"}).status, 0);
    ASSERT_EQ(fs::file_size(root.dir() / "S.IMG"), 45121u);
    const test::ProgramResult dump = root.run("voska-image", {"dump", "/S.IMG", "-o", "/s.toml"});
    ASSERT_EQ(dump.status, 0) << dump.err;
    EXPECT_NE(readFile(root.dir() / "s.toml").find("[aircraft.1]\nname = \"B-17F\"\n"), std::string::npos);

    std::ofstream(root.dir() / "patch.toml") << "[aircraft.1]\nspeed = 150\n";
    const test::ProgramResult apply = root.run("voska-image", {"apply", "/patch.toml", "/S.IMG"});
    ASSERT_EQ(apply.status, 0) << apply.out << apply.err;
    const test::ProgramResult again = root.run("voska-image", {"dump", "/S.IMG"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.out.find("speed = 150\n"), std::string::npos);
}

// The title, an image opened at the prompt, an editor's screen of it.
TEST(EmptyRoot, TheEditorShowsItsTitleAndOpensAnImage) {
    EmptyRoot root;
    REQUIRE_ROOT(root);
    root.addTerminfo("/usr/share/terminfo");
    ASSERT_EQ(root.run("voska-sample-image", {"/S.IMG"}).status, 0);
    auto s = startAtPrompt(root.editor());
    ASSERT_TRUE(s);
    expectTitleAndPrompt(*s);
    ASSERT_TRUE(enterName(*s, "/S.IMG")) << s->screenText();
    s->send("a");
    ASSERT_TRUE(s->waitFor([&] { return showsEditor(*s, 'a'); })) << s->screenText();
    EXPECT_NE(s->screenText().find("B-17F"), std::string::npos) << s->screenText();
    EXPECT_TRUE(quitsFromEditor(*s));
}

// Every place a dynamically linked program's libtinfo looks in.
TEST(EmptyRoot, TheTerminalsEntryIsFoundWhereTheSystemKeepsIt) {
    struct Case {
        const char* folder;
        std::map<std::string, std::string> environment;
    };
    const Case cases[] = {
        {"/etc/terminfo", {}},
        {"/lib/terminfo", {}},
        {"/usr/share/terminfo", {}},
        {"/mine", {{"TERMINFO", "/mine"}}},
        {"/home/player/.terminfo", {{"HOME", "/home/player"}}},
        {"/opt/terminfo", {{"TERMINFO_DIRS", "/nowhere:/opt/terminfo"}}},
    };
    for (const Case& c : cases) {
        EmptyRoot root;
        REQUIRE_ROOT(root);
        root.addTerminfo(c.folder);
        auto s = startAtPrompt(root.editor(c.environment));
        ASSERT_TRUE(s) << c.folder;
        s->send("q\r");
        const auto status = s->waitExit();
        ASSERT_TRUE(status) << c.folder;
        EXPECT_TRUE(status->exited && status->code == 0) << c.folder << ": " << status->describe();
    }
    // Nowhere at all: the editor says so and ends.
    EmptyRoot root;
    REQUIRE_ROOT(root);
    PtySession s(root.editor());
    const auto status = s.waitExit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->exited && status->code == 1) << status->describe();
    EXPECT_NE(s.output().find("the terminfo database cannot be found"), std::string::npos) << s.output();
}

// The C library inside is not the host's: the host's translations and
// character tables stay unread, whatever the locale says.
TEST(EmptyRoot, SystemMessagesStayInEnglish) {
    constexpr const char* Language = "es_ES";
    const fs::path translations = "/usr/share/locale/es/LC_MESSAGES/libc.mo";
    if (!fs::exists(fs::path("/usr/share/i18n/locales") / Language) || !fs::exists(translations)) {
        GTEST_SKIP() << "no " << Language << " locale source or C library translations here";
    }
    for (const std::string codeset : {"UTF-8", "ISO-8859-1"}) {
        EmptyRoot root;
        REQUIRE_ROOT(root);
        root.addTerminfo("/usr/share/terminfo");
        // The locale and the translations where a program of the root finds them.
        const std::string locale = std::string(Language) + "." + codeset;
        const fs::path built = root.dir() / "locales" / locale;
        fs::create_directories(built.parent_path());
        const test::ProgramResult made =
            test::runProgram(hostProgram("localedef"), {"-i", Language, "-f", codeset, built.string()});
        ASSERT_TRUE(fs::exists(built / "LC_MESSAGES")) << locale << ": " << made.err;
        const fs::path copied = root.dir() / translations.relative_path();
        fs::create_directories(copied.parent_path());
        fs::copy_file(translations, copied);
        // A link to itself: opening it fails with "too many levels of
        // symbolic links".
        fs::create_symlink("bucle", root.dir() / "bucle");

        auto s = startAtPrompt(root.editor({{"LANG", locale}, {"LOCPATH", "/locales"}}));
        ASSERT_TRUE(s) << locale;
        s->send("/bucle\r");
        EXPECT_TRUE(s->waitForRow(23, cannotOpenLine("/bucle", "Too many levels of symbolic links")))
            << locale << "\n" << s->screenText();
        s->send("q");
        ASSERT_TRUE(s->waitExit()) << locale;
    }
}

}  // namespace
}  // namespace voska::e2e
