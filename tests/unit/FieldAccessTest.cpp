/*
 * Reads and writes fields of an image's records and compares the resulting bytes. The helpers lay
 * a name field over any offset and use record 1, which lies at the offset itself, so a case can
 * put its text where it likes. Most tests write through an open ImageFile and then read the whole
 * temporary file back separately, which also shows changes outside the field. The last test runs
 * the same steps on a file and on an image in memory.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "image/ImageFile.h"
#include "image/FieldAccess.h"
#include "image/MemoryImage.h"
#include "image/AircraftTables.h"
#include "support/TempImage.h"

using namespace voska;
using voska::test::Bytes;
using voska::test::changedOffsets;
using voska::test::patternedImage;
using voska::test::TempImage;

namespace {

// A literal passed directly ends at its first NUL; text with a NUL inside has to come as a
// std::string built with its length.
Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Overwrites in place and adds no NUL. The text must fit between offset and the end of bytes, as
// nothing here checks or lengthens them.
void putText(Bytes& bytes, std::size_t offset, std::string_view text) {
    for (char c : text) bytes[offset++] = static_cast<std::uint8_t>(c);
}

// A name field of the given width whose record 1 lies at offset.
Field nameAt(std::uint32_t offset, std::uint32_t width) { return nameField("name", Table{offset, width, 1}, "a name"); }

std::string readName(ImageBytes& image, std::uint32_t offset, std::uint32_t width) {
    return readNameField(image, nameAt(offset, width), 1);
}

void writeName(ImageBytes& image, std::uint32_t offset, std::uint32_t width, std::string_view text) {
    writeField(image, nameAt(offset, width), 1, std::string(text));
}

// fileBytes is the whole file, so its length decides where the end of the file cuts a name.
struct ReadCase {
    std::string fileBytes;
    std::uint32_t offset;
    std::uint32_t width;
    std::string name;
};

}  // namespace

// A name ends at a NUL, at the width or at the end of the file, whichever comes first. "ABC" read
// from 1 with width 6 has two bytes left and gives "BC"; starting at the end (3) or far past it
// (100) gives an empty name.
TEST(FieldAccess, ReadsUpToTheNulCutToTheWidth) {
    const std::vector<ReadCase> cases = {
        {std::string("ME\0XYZ", 6), 0, 6, "ME"},  // the bytes after the NUL are not part of it
        {std::string("\0BCDEF", 6), 0, 6, ""},
        {"SPITFIRENAME", 0, 6, "SPITFI"},  // six characters run on into the next name
        {"SPITFIRENAME", 6, 6, "RENAME"},  // and the last one runs into the end of the file
        {"ABC", 0, 6, "ABC"},
        {"ABC", 1, 6, "BC"},
        {"ABC", 3, 6, ""},
        {"ABC", 100, 6, ""},
        {std::string("TARGETNAMEXX\0", 13), 0, 10, "TARGETNAME"},
        {std::string("\x81\xe1\xff\0", 4), 0, 6, "\x81\xe1\xff"},  // code page 437 bytes as they are
    };
    for (const ReadCase& c : cases) {
        const TempImage image(bytesOf(c.fileBytes));
        ImageFile file;
        file.open(image.path());
        EXPECT_EQ(readName(file, c.offset, c.width), c.name) << c.fileBytes << " at " << c.offset;
    }
}

TEST(FieldAccess, AFileThatIsNotOpenReadsAnEmptyNameAndWritesNothing) {
    // This image is never opened; it is there to show that the refused write did not land in it.
    const TempImage image(bytesOf("SPITFIRE"));
    ImageFile file;
    file.open(image.missingPath());
    EXPECT_EQ(readName(file, 0, 6), "");
    writeName(file, 0, 6, "HURRI");
    EXPECT_EQ(file.errorCode(), errorCodes::NotOpenOnWrite);
    EXPECT_EQ(image.read(), bytesOf("SPITFIRE"));
}

// field is as long as width: after the new text and its NUL come the old bytes that the write
// leaves alone.
struct WriteCase {
    std::uint32_t width;
    std::string typed;
    std::string field;  // the field's bytes after the write, over "SPITFIRE" + "ABCD"
};

// A write covers the text and one NUL, but no more than the width. "HURR" in six bytes writes five
// and keeps the old I; "MOSQUI" fills all six, so no NUL is stored and the width alone ends the
// name.
TEST(FieldAccess, WritesTheWholeWidthWithoutNulOrTheTextAndOneNul) {
    const std::string old = "SPITFIREABCD";
    const std::vector<WriteCase> cases = {
        {6, "ABCDEFGH", "ABCDEF"},
        {6, "MOSQUI", "MOSQUI"},
        {6, "HURR", std::string("HURR\0I", 6)},  // the old sixth character stays
        {6, "XY", std::string("XY\0TFI", 6)},
        {6, "", std::string("\0PITFI", 6)},
        {10, "ABCDEFGHIJKL", "ABCDEFGHIJ"},
        {10, "BERLIN", std::string("BERLIN\0EAB", 10)},
    };
    const std::uint32_t offset = 38258;
    for (const WriteCase& c : cases) {
        // Each case starts from a new image, so the old bytes after a short name are those of
        // "SPITFIREABCD" and not of the case before.
        Bytes before = patternedImage();
        putText(before, offset, old);
        const TempImage image(before);
        ImageFile file;
        file.open(image.path());
        writeName(file, offset, c.width, c.typed);
        EXPECT_EQ(file.errorCode(), errorCodes::Ok) << c.typed;

        Bytes expected = before;
        putText(expected, offset, c.field);
        EXPECT_EQ(image.read(), expected) << "\"" << c.typed << "\" in a field of " << c.width;
        // Without a NUL, find() gives npos and substr() takes the whole field, which is right for
        // a name that fills its width.
        EXPECT_EQ(readName(file, offset, c.width), c.field.substr(0, c.field.find('\0'))) << c.typed;
    }
}

TEST(FieldAccess, AWriteAtTheEndOfTheFileLengthensIt) {
    const TempImage image(bytesOf("12345678"));
    ImageFile file;
    file.open(image.path());
    // Four letters and the NUL go to offsets 6 to 10, making the file 11 bytes long. The next
    // write fills the width, replaces that NUL and ends at 12.
    writeName(file, 6, 6, "ABCD");
    EXPECT_EQ(image.read(), bytesOf(std::string("123456ABCD\0", 11)));
    writeName(file, 6, 6, "LONGERNAME");
    EXPECT_EQ(image.read(), bytesOf("123456LONGER"));
}

// The name of number n starts at 38252 + 6 * n: 1 at 38258, 24 at 38396. Numbers 0, 25 and 30
// follow the same sum and read whatever bytes lie there, without being refused.
TEST(FieldAccess, AircraftNamesAreReadForAnyTypeNumber) {
    Bytes bytes = patternedImage();
    putText(bytes, 38252, std::string("ZERO\0", 5));
    putText(bytes, 38258, "SPITFI");
    putText(bytes, 38264, std::string("P51\0", 4));
    putText(bytes, 38396, "LAST24");
    putText(bytes, 38402, std::string("PAST\0", 5));
    putText(bytes, 38252 + 6 * 30, std::string("THIRTY\0", 7));
    const TempImage image(bytes);
    ImageFile file;
    file.open(image.path());
    EXPECT_EQ(readAircraftName(file, 0), "ZERO");
    EXPECT_EQ(readAircraftName(file, 1), "SPITFI");
    EXPECT_EQ(readAircraftName(file, 2), "P51");
    EXPECT_EQ(readAircraftName(file, 24), "LAST24");
    EXPECT_EQ(readAircraftName(file, 25), "PAST");
    EXPECT_EQ(readAircraftName(file, 30), "THIRTY");
    EXPECT_TRUE(changedOffsets(bytes, image.read()).empty());
}

// The same field access serves the file and an image in memory: each read
// and write is one operation, the stored value whole or cut by the end.
TEST(FieldAccess, TheFileAndAnImageInMemoryReadAndWriteAlike) {
    Bytes bytes = patternedImage(38262, 5);  // ends inside aircraft 1's name
    putText(bytes, 38258, "SPIT");
    const TempImage image(bytes);
    ImageFile file;
    file.open(image.path());
    MemoryImage memory(bytes);
    const Field& name = AircraftKind.field("name");
    const Field& speed = AircraftKind.field("speed");
    // Both sources start from the same bytes, so one set of expectations holds for each.
    for (ImageBytes* source : std::initializer_list<ImageBytes*>{&file, &memory}) {
        const StoredField cut = readField(*source, name, 1);
        EXPECT_EQ(std::get<std::string>(cut.value), "SPIT");
        EXPECT_FALSE(cut.whole) << "no NUL before the end";
        // The speed lies beyond the end. Its value is 0, as a stored zero would be, so only whole
        // tells the two apart.
        const StoredField past = readField(*source, speed, 1);
        EXPECT_EQ(std::get<long long>(past.value), 0);
        EXPECT_FALSE(past.whole);
        writeField(*source, name, 1, std::string("ME"));
        EXPECT_EQ(source->errorCode(), errorCodes::Ok);
        const StoredField written = readField(*source, name, 1);
        EXPECT_EQ(std::get<std::string>(written.value), "ME");
        // Whole although only four of the six bytes exist: "ME" and its NUL take three, and the
        // NUL ends the name before the file does.
        EXPECT_TRUE(written.whole);
    }
    EXPECT_EQ(image.read(), Bytes(memory.bytes().begin(), memory.bytes().end()));
    // fieldBytes gives the bytes a write stores: names are cut or given one NUL, and 160 becomes
    // the single byte 0xA0.
    EXPECT_EQ(fieldBytes(name, std::string("ABCDEFGH")), "ABCDEF");
    EXPECT_EQ(fieldBytes(name, std::string("AB")), std::string("AB\0", 3));
    EXPECT_EQ(fieldBytes(speed, 160LL), "\xA0");
}
