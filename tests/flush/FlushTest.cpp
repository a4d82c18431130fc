// Every accepted entry must survive a crash of the machine: each write of the
// image is followed by a flush of that same file before the editor goes on.
// The calls are recorded as the program makes them (flush/WriteCalls.h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/EditorHarness.h"
#include "editors/Editors.h"
#include "flush/WriteCalls.h"
#include "image/ImageFile.h"

namespace {

using namespace voska;
using namespace voska::test;

using Call = WriteCall;
std::vector<WriteCall>& calls = writeCalls;

TEST(Flush, EveryWriteOfTheImageFileIsFlushed) {
    const TempImage image(patternedImage());
    ImageFile file;
    file.open(image.path());
    calls.clear();
    recordingWriteCalls = true;
    file.seekTo(100);
    file.writeByte(5);
    file.seekTo(200);
    file.writeText("AB", true);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].what, 'w');
    EXPECT_EQ(calls[1], (Call{'s', calls[0].fd}));
    EXPECT_EQ(calls[2].what, 'w');
    EXPECT_EQ(calls[3], (Call{'s', calls[2].fd}));
}

// One entry of each kind of field, through the editors as the user types it.
TEST(Flush, EveryAcceptedEntryIsWrittenThenFlushed) {
    struct Entry {
        const char* what;
        EditorFunction editor;
        std::string keys;
    };
    const Entry entries[] = {
        {"aircraft number", AC, "b7\r"},   {"aircraft name", AC, "aXY\r"}, {"unit", USAG, "d7\r"},
        {"target name", TARGET, "aAB\r"},  {"industry", FD, "a7\r"},       {"date", MISC, "f7\r"},
    };
    for (const Entry& entry : entries) {
        EditorHarness h;
        h.type(entry.keys + Esc);
        calls.clear();
    recordingWriteCalls = true;
        ASSERT_TRUE(h.run(entry.editor)) << entry.what;
        ASSERT_EQ(calls.size(), 2u) << entry.what;
        EXPECT_EQ(calls[0].what, 'w') << entry.what;
        EXPECT_EQ(calls[1], (Call{'s', calls[0].fd})) << entry.what;
    }
}

}  // namespace
