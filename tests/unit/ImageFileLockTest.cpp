// The writers' lock on an image, between handles of this process (another
// process's: tests/scenario/ImageLockTest.cpp, tests/editors/LockedImageTest.cpp):
// a second writer is refused while the first holds it, whatever other
// handles open and close meanwhile; readers and read-only opens are never
// held up; and the lock goes with its guard.
#include <gtest/gtest.h>

#include "image/ImageFile.h"
#include "image/ImageFileLock.h"
#include "support/TempImage.h"

using namespace voska;
using voska::test::Bytes;
using voska::test::TempImage;

TEST(ImageFileLock, ASecondWriterIsRefusedUntilTheFirstLetsGo) {
    const TempImage image(Bytes{'a', 'b', 'c', 0});
    ImageFile first;
    first.open(image.path());
    ImageFile second;
    second.open(image.path());
    ASSERT_TRUE(first.isOpen() && second.isOpen());
    {
        const ImageFileLock held(first);
        ASSERT_FALSE(held.refused());
        // Another handle on the file, opened and closed as the shell and a
        // reader do, leaves the lock held: it belongs to the open file, not
        // to the process.
        {
            ImageFile other;
            other.open(image.path());
            EXPECT_EQ(other.readText(), "abc");
            other.close();
        }
        const ImageFileLock refused(second);
        EXPECT_TRUE(refused.refused());
        // Readers are never refused, nor is the writer that holds it.
        ImageFile reader;
        reader.open(image.path(), SystemFile::Access::ReadOnly);
        EXPECT_EQ(reader.readText(), "abc");
        EXPECT_EQ(reader.errorCode(), errorCodes::Ok);
        first.seekTo(1);
        first.writeByte('X');
        EXPECT_EQ(first.errorCode(), errorCodes::Ok);
    }
    const ImageFileLock afterwards(second);
    EXPECT_FALSE(afterwards.refused());
    EXPECT_EQ(image.read(), (Bytes{'a', 'X', 'c', 0}));
}

TEST(ImageFileLock, AFileOpenForReadingOnlyOrNotAtAllTakesNone) {
    const TempImage image(Bytes{'a', 'b', 'c', 0});
    ImageFile writer;
    writer.open(image.path());
    const ImageFileLock held(writer);
    ASSERT_FALSE(held.refused());

    ImageFile reader;
    reader.open(image.path(), SystemFile::Access::ReadOnly);
    ImageFile missing;
    missing.open(image.missingPath());
    ASSERT_TRUE(reader.isOpen());
    ASSERT_FALSE(missing.isOpen());
    EXPECT_FALSE(ImageFileLock(reader).refused());
    EXPECT_FALSE(ImageFileLock(missing).refused());
}
