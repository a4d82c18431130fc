// A write past the user's file size limit (ulimit -f) is a failed write the
// editor shows like any other, not the end of the program, and not an entry
// in the history.
#include <gtest/gtest.h>

#include "e2e/ShellDriver.h"

namespace voska::e2e {
namespace {

TEST(FileSizeLimit, AWritePastTheLimitIsReportedAndTheEditorStaysUp) {
    Workspace workspace;
    SessionOptions options = workspace.options();
    // Below the defense ratings at 45081 in the 45,121-byte image.
    options.fileSizeLimit = 40000;
    auto s = startAtMenu(options);
    ASSERT_TRUE(s);
    s->send("e");
    ASSERT_TRUE(s->waitFor([&] { return showsEditor(*s, 'e'); })) << s->screenText();
    s->send("a");
    ASSERT_TRUE(s->waitFor([&] { return s->cursorColumn() == 1 && s->row(s->cursorRow()) == "?"; }))
        << s->screenText();
    s->send("44\r");
    EXPECT_TRUE(s->waitFor([&] { return s->row(24) == "Changes are not saved: File too large" || !s->running(); }) &&
                s->running())
        << (s->exitStatus() ? s->exitStatus()->describe() : std::string("running")) << "\n"
        << s->screenText();
    EXPECT_EQ(workspace.imageBytes(), workspace.originalBytes());
    // The entry that did not land is not one to undo.
    s->send("\x1bu");
    EXPECT_TRUE(s->waitForRow(24, "Nothing to undo")) << s->screenText();

    s->send("\x1b");
    ASSERT_TRUE(s->waitFor([&] { return showsMenu(*s); })) << s->screenText();
    s->send("q");
    const auto status = s->waitExit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->exited && status->code == 0) << status->describe();
}

}  // namespace
}  // namespace voska::e2e
