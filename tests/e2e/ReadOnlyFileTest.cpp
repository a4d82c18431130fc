// A file the user may read but not write is said so on the menu, and stays
// as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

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

TEST(ReadOnlyFile, MenuSaysPermissionDeniedAndTheFileIsUntouched) {
    Workspace workspace;
    SessionOptions options = workspace.options();
    if (::geteuid() == 0) {
        // Root may write any file: run the editor as nobody instead.
        if (::access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "running as root without setpriv";
        options.wrapper = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
        ASSERT_EQ(::chmod(workspace.dir().c_str(), 0755), 0);
        if (!othersCanSearch(workspace.dir())) GTEST_SKIP() << "the temporary folder is out of reach of nobody";
    }
    ASSERT_EQ(::chmod(workspace.imagePath().c_str(), 0444), 0);

    auto s = startAtMenu(options);
    ASSERT_TRUE(s);
    const std::string line = cannotOpenLine(ImageName, "Permission denied");
    ASSERT_TRUE(s->waitForRow(23, line)) << s->screenText();
    EXPECT_TRUE(hasColour(*s, 23, 0, static_cast<int>(line.size()), 12));
    s->send("q");
    const auto status = s->waitExit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->exited && status->code == 0) << status->describe();
    EXPECT_EQ(workspace.imageBytes(), workspace.originalBytes());
}

}  // namespace
}  // namespace voska::e2e
