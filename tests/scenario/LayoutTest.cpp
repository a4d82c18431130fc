// The field map, the rule that tells a text form from an image, and the
// words the dump and the manual page put beside the values.
#include <gtest/gtest.h>

#include <fstream>

#include "image/ImageModel.h"
#include "scenario/Layout.h"
#include "scenario/ScenarioHarness.h"
#include "scenario/TextOrImage.h"

using namespace voska;
using namespace voska::test;

namespace {

// Checks the field map against the image model, then the rule that sorts text forms from images,
// and last the notes and round trip of dumps. The map is built as rows, one per field of a kind or
// one per field of every record, and the same rows are written as an aligned table or as CSV.
// Expected counts and offsets come from the model, while a few sample rows are spelled out to pin
// the format. The manual page is compared only where the build defines its path.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Text after the last line end is dropped: "a\nb\n" gives two lines, "a\nb" only the first.
    // The count of lines below therefore relies on the table ending in a line end.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

}  // namespace

TEST(Layout, OneRowPerFieldOfEachKindOrOfEveryRecord) {
    const std::vector<LayoutRow> kinds = layoutRows(false);
    std::size_t fields = 0;
    for (const RecordKind* kind : ImageKinds) fields += kind->fields.size();
    EXPECT_EQ(kinds.size(), fields);
    const std::vector<LayoutRow> every = layoutRows(true);
    EXPECT_EQ(every.size(), slotCount());
    // Each row of every record at the field's own offset, in the slots' order.
    for (std::size_t slot = 0; slot < every.size(); ++slot) {
        // The position in the list is itself the slot number, so a row out of order fails here
        // even when its own key and offset agree.
        EXPECT_EQ(every[slot].key, slotPath(slot));
        EXPECT_EQ(every[slot].offset, refOf(slot).offset());
    }
    const std::string text = writeLayout(kinds, false);
    const std::vector<std::string> lines = linesOf(text);
    // The extra line is the heading.
    ASSERT_EQ(lines.size(), fields + 1);
    // Aligned: each column starts where its heading does.
    const std::size_t hexEnd = lines[0].find("hex") + 2;
    for (const std::string& line : lines) {
        // The hex column is aligned to the right: the "x" that ends its heading stands over the
        // last digit of each offset. A blank there, or a character directly after it, means a
        // column has shifted.
        EXPECT_NE(line[hexEnd], ' ') << line;
        EXPECT_EQ(line[hexEnd + 1], ' ') << line;
    }
    EXPECT_NE(text.find("\naircraft.N.speed                       43613  0xAA5D       9  1-24         1  0 to 249  "),
              std::string::npos)
        << text.substr(0, 600);
    EXPECT_NE(text.find("\ndates_and_weather.day                  45077  0xB015       0  1            1  1 to 31   "),
              std::string::npos);
    const std::string csv = writeLayoutCsv(layoutRows(true), true);
    // With every record listed, the key carries a record number, aircraft.1, where the table by
    // kind has aircraft.N. Rows end in CR LF.
    EXPECT_TRUE(csv.starts_with("key,offset,hex,width,range,meaning\r\naircraft.1.name,38258,0x9572,6,up to 6 "
                                "characters,the type's name\r\n"))
        << csv.substr(0, 200);
    EXPECT_NE(csv.find("\r\nus_unit.107.non_operational,43366,0xA966,1,0 to 250,non-operational aircraft\r\n"),
              std::string::npos);
}

TEST(TextOrImage, OneRuleTellsATextFormFromAnImage) {
    const std::string dump = dumpOf(sampleImage());
    struct Case {
        std::string name;
        std::string bytes;
        // Says that the bytes are only the start of a longer file. It matters where a character is
        // broken at the end: "Fl" and a lone 0xC3 passes as text when cut, since the rest may
        // follow, and fails when that is the whole file.
        bool cut;
        bool text;
    };
    // The refused cases include bytes that are valid UTF-8 but show no sign of a text form, such
    // as 45121 letters or a line without "=". Being readable is not enough to count as text.
    const std::vector<Case> cases = {
        {"a dump", dump, false, true},
        {"a dump, its start", dump.substr(0, 45202), true, true},
        {"a damaged dump", "[aircraft.3\nspeed = 1\n", false, true},
        {"a patch of keys", "\n\n  aircraft.3.speed = 160\n", false, true},
        {"a quoted key", "\"aircraft\".3.speed=1\n", false, true},
        {"a CSV", "aircraft,speed\r\n3,160\r\n", false, true},
        {"a CSV with ;", "target;oil\n1;2\n", false, true},
        {"a byte-order mark", "\xEF\xBB\xBF" "anything", false, true},
        {"a name cut in two at the end", "# Name = \"Fl\xC3", true, true},
        {"the same, not cut", "# Name = \"Fl\xC3", false, false},
        {"the sample image", sampleText(), false, false},
        {"letters", std::string(45121, 'A'), false, false},
        {"empty", "", false, false},
        {"blank", " \r\n\t\n", false, false},
        {"a NUL in a dump", std::string("# dump\n\0", 8), false, false},
        {"no UTF-8", "# caf\xE9\n", false, false},
        {"a word, no =", "speed 160\n", false, false},
    };
    for (const Case& c : cases) EXPECT_EQ(isTextForm(c.bytes, c.cut), c.text) << c.name;
}

TEST(TextForms, TheDumpSaysItsOrderAndWhatTheDateCodesMean) {
    const std::string dump = dumpOf(sampleImage());
    EXPECT_TRUE(dump.starts_with("# A scenario image: every field, the tables in the order of the editor's menu,\n"
                                 "# not of the image's bytes (`voska-image layout` gives each field's offset).\n"));
    // Year and month are codes and get a note, 43 as 1943 and 8 as Aug. The day is plain and gets
    // none.
    EXPECT_NE(dump.find("\nyear = 43  # 1943\nmonth = 8  # Aug\nday = 17\n"), std::string::npos);
}

TEST(TextForms, ACsvDumpWithAByteOrderMarkAppliesBack) {
    Bytes changed = sampleImage();
    changed[AircraftKind.field("speed").offset(3)] = 160;
    const TempImage source(changed);
    cli::DumpArguments args;
    args.image = source.path();
    args.csvKind = "aircraft";
    args.byteOrderMark = true;
    const CommandRun dump = runCommand([&](cli::Output& io) { return cli::dump(args, io); });
    EXPECT_EQ(dump.status, 0) << dump.err;
    // The literal is split because a hex escape takes in all hex digits that follow, and the "a"
    // of "aircraft" is one.
    EXPECT_TRUE(dump.out.starts_with("\xEF\xBB\xBF" "aircraft,name,"));
    const TempImage target(sampleImage());
    const CommandRun run = applyText(target, dump.out);
    EXPECT_EQ(run.status, 0) << run.err;
    // Whole images are compared, so the speed of 160 must arrive and no other byte may move.
    EXPECT_TRUE(target.read() == changed);
}

#ifdef VOSKA_IMAGE_MANPAGE
TEST(Layout, TheManualPageShowsTheSameMap) {
    std::ifstream in(VOSKA_IMAGE_MANPAGE);
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A page that could not be opened reads as empty, which would let the next check pass for
    // nothing.
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(page.find("1 to 12; 1 to 12"), std::string::npos);
    for (const LayoutRow& row : layoutRows(false)) {
        EXPECT_NE(page.find(hexOffset(row.offset)), std::string::npos) << row.key;
    }
}
#endif
