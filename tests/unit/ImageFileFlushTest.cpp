// Writes held from the disk for a batch: each one still reaches the file
// at once, and flush() brings them all to the disk with its own outcome.
#include <gtest/gtest.h>

#include "image/ImageFile.h"
#include "support/TempImage.h"

using namespace voska;
using voska::test::Bytes;
using voska::test::TempImage;

TEST(ImageFileFlush, WritesOfABatchLandAtOnceAndFlushReportsItsOutcome) {
    const TempImage image(Bytes{'a', 'b', 'c', 'd'});
    ImageFile file;
    file.open(image.path());
    file.setFlushEachWrite(false);
    file.seekTo(1);
    file.writeByte('X');
    EXPECT_EQ(file.errorCode(), errorCodes::Ok);
    file.seekTo(3);
    file.writeText("YZ", true);
    EXPECT_EQ(file.errorCode(), errorCodes::Ok);
    EXPECT_EQ(image.read(), (Bytes{'a', 'X', 'c', 'Y', 'Z', 0}));
    file.flush();
    EXPECT_EQ(file.errorCode(), errorCodes::Ok);
    file.close();
    file.flush();
    EXPECT_EQ(file.errorCode(), errorCodes::NotOpenOnWrite);
}
