// A file the user may read but not write: the menu says so, the editors show
// its values and refuse a field's letter at once, and it stays as it was.
// Once without write permission (root, whom permissions do not stop, runs
// the editor as nobody) and once on a read-only file system (a mount
// namespace of the editor's own, which needs root). A FIFO such a user may
// only read is no image at all, and must not stop the editor.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "e2e/ShellDriver.h"

namespace voska::e2e {
namespace {

// Whether a user with no rights of its own can reach the folder.
bool othersCanSearch(std::filesystem::path dir) {
    for (; !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
        struct stat st {};
        if (::stat(dir.c_str(), &st) != 0 || (st.st_mode & S_IXOTH) == 0) return false;
    }
    return true;
}

// CI must run these; elsewhere a machine that cannot set them up skips.
bool mustRun() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string(ci) == "true";
}

#define CANNOT_SET_UP(why)                     \
    do {                                       \
        if (mustRun()) FAIL() << (why);        \
        GTEST_SKIP() << (why);                 \
    } while (false)

// The menu, the aircraft screen and a refused letter, then the file as it was.
void expectShownAndRefused(const Workspace& workspace, const SessionOptions& options, const std::string& reason) {
    auto s = startAtMenu(options);
    ASSERT_TRUE(s);
    const std::string line = ImageName + " is read-only (" + reason + "): values shown, changes refused";
    ASSERT_TRUE(s->waitForRow(23, line)) << s->screenText();
    EXPECT_TRUE(hasColour(*s, 23, 0, static_cast<int>(line.size()), 14));

    s->send("a");
    ASSERT_TRUE(s->waitFor([&] { return showsEditor(*s, 'a'); })) << s->screenText();
    // Aircraft 1's cannon rating as the file holds it.
    const std::string cannon = Console::formatInteger(workspace.originalBytes().at(43609));
    EXPECT_EQ(s->row(4).substr(20, 6), cannon) << s->screenText();
    s->send("b");
    const std::string refused = "Not changed: " + ImageName + " is read-only (" + reason + ")";
    ASSERT_TRUE(s->waitForRow(24, refused)) << s->screenText();
    EXPECT_TRUE(hasColour(*s, 24, 0, static_cast<int>(refused.size()), 12));
    // No prompt: the next key is the editor's again.
    EXPECT_EQ(s->row(22), "");
    s->send("\x1b");
    ASSERT_TRUE(s->waitFor([&] { return showsMenu(*s); })) << s->screenText();
    s->send("q");
    const auto status = s->waitExit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->exited && status->code == 0) << status->describe();
    EXPECT_EQ(workspace.imageBytes(), workspace.originalBytes());
}

// Root, whom permissions do not stop, runs the editor as nobody, from a
// copy beside the image (wherever the build folder lies, perhaps in a home
// nobody may enter); nothing when that cannot be set up here, else why not.
std::optional<std::string> withoutRoot(const Workspace& workspace, SessionOptions& options) {
    if (::geteuid() != 0) return std::nullopt;
    if (::access("/usr/bin/setpriv", X_OK) != 0) return "running as root without setpriv";
    options.wrapper = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    if (::chmod(workspace.dir().c_str(), 0755) != 0 || !othersCanSearch(workspace.dir())) {
        return "the temporary folder is out of reach of nobody";
    }
    options.program = workspace.dir() + "/voska-editor";
    std::filesystem::copy_file(VOSKA_EDITOR_PATH, options.program);
    return std::nullopt;
}

TEST(ReadOnlyFile, WithoutWritePermission) {
    Workspace workspace;
    SessionOptions options = workspace.options();
    if (const auto why = withoutRoot(workspace, options)) CANNOT_SET_UP(*why);
    ASSERT_EQ(::chmod(workspace.imagePath().c_str(), 0444), 0);
    expectShownAndRefused(workspace, options, "Permission denied");
}

// Opened for reading, a FIFO waits for a writer that never comes: the
// editor must say it cannot open it, and keys must still work.
TEST(ReadOnlyFile, AFifoTheUserMayOnlyReadIsRefusedAtOnce) {
    Workspace workspace;
    SessionOptions options = workspace.options();
    if (const auto why = withoutRoot(workspace, options)) CANNOT_SET_UP(*why);
    const std::string fifo = workspace.dir() + "/PIPE";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // Its owner may not write it either.
    ASSERT_EQ(::chmod(fifo.c_str(), 0444), 0);
    options.arguments = {"PIPE"};
    PtySession s(options);
    const std::string line = cannotOpenLine("PIPE", std::strerror(ESPIPE));
    ASSERT_TRUE(s.waitForRow(23, line)) << s.screenText();
    s.send("a");
    ASSERT_TRUE(s.waitForRow(24, std::string("Changes are not saved: ") + std::strerror(ESPIPE))) << s.screenText();
    s.send("\x1b");
    ASSERT_TRUE(s.waitFor([&] { return showsMenu(s); })) << s.screenText();
    EXPECT_TRUE(s.waitForRow(23, line)) << s.screenText();
    s.send("q");
    const auto status = s.waitExit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->exited && status->code == 0) << status->describe();
}

TEST(ReadOnlyFile, OnAReadOnlyFileSystem) {
    Workspace workspace;
    if (::geteuid() != 0 || ::access("/usr/bin/unshare", X_OK) != 0) {
        CANNOT_SET_UP("a mount namespace needs root and unshare");
    }
    SessionOptions options = workspace.options();
    // The folder mounted again over itself, read-only, for the editor
    // alone; the working folder entered anew, since the one it had is
    // the folder under the mount.
    options.wrapper = {"/usr/bin/unshare", "--mount", "--propagation", "private", "/bin/sh", "-c",
                       "mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\" && cd \"$1\" && shift && "
                       "exec \"$@\"",
                       "sh", workspace.dir()};
    expectShownAndRefused(workspace, options, "Read-only file system");
}

}  // namespace
}  // namespace voska::e2e
