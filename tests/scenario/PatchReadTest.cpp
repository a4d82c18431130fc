// Reading patches: TOML and CSV into the fields they name, and every way a
// text is refused, each with the line and column it names.
#include <gtest/gtest.h>

#include "image/ImageModel.h"
#include "scenario/Patch.h"

using namespace voska;

namespace {

// Records count from 1, so a kind with a single record, such as factory_defense, is asked for as
// record 1.
std::size_t slot(const RecordKind& kind, int record, const Field& field) { return slotOf(kind, record, field); }

struct RefusedCase {
    std::string name;
    std::string text;
    int line;
    int column;
    std::string message;  // a part of it
};

// Judges just the first error, so a text may hold more mistakes after it. The ASSERT leaves this
// function when there is no error, before errors[0] is touched, but it does not leave the calling
// loop, so the remaining cases still run.
void expectRefused(const RefusedCase& c) {
    const PatchRead read = readPatch(c.text);
    ASSERT_FALSE(read.errors.empty()) << c.name;
    EXPECT_EQ(read.errors[0].at.line, c.line) << c.name << ": " << read.errors[0].message;
    EXPECT_EQ(read.errors[0].at.column, c.column) << c.name << ": " << read.errors[0].message;
    EXPECT_NE(read.errors[0].message.find(c.message), std::string::npos) << c.name << ": " << read.errors[0].message;
}

}  // namespace

// A mixed text must come out as entries sorted by slot: year stands on the text's second line but
// is the last entry, after both records and the factory_defense block.
TEST(TomlPatch, NamesFieldsOfRecordsAndBlocks) {
    const PatchRead read = readPatch(
        "# a comment\n"
        "dates_and_weather.year = 44\n"
        "[aircraft.3]\n"
        "name = \"B-24D\"\n"
        "speed = 150  # half\n"
        "\n"
        "[factory_defense]\n"
        "oil = 12\n"
        "[target.92]\n"
        "name = \"Caf\xC3\xA9 \xE2\x95\x94\"\n");  // é and ╔ have code page 437 bytes
    // What follows << is evaluated only when the check fails, so errors[0] is not read from an
    // empty list here.
    ASSERT_TRUE(read.errors.empty()) << read.errors[0].message;
    const auto& e = read.patch.entries;
    ASSERT_EQ(e.size(), 5u);
    // In the image's order, not the text's.
    EXPECT_EQ(e[0].slot, slot(AircraftKind, 3, AircraftKind.field("name")));
    EXPECT_EQ(std::get<std::string>(e[0].value), "B-24D");
    EXPECT_EQ(e[1].slot, slot(AircraftKind, 3, AircraftKind.field("speed")));
    EXPECT_EQ(std::get<long long>(e[1].value), 150);
    // An entry remembers where its value starts, not its key: speed is on the fifth line, and
    // "speed = " takes eight columns, so 150 starts at the ninth.
    EXPECT_EQ(e[1].at.line, 5);
    EXPECT_EQ(e[1].at.column, 9);
    EXPECT_EQ(e[2].slot, slot(TargetKind, 92, TargetKind.field("name")));
    // Names are held as code page 437 bytes: the nine UTF-8 bytes of the text become six, with é
    // turned into hex 82 and ╔ into hex C9.
    EXPECT_EQ(std::get<std::string>(e[2].value), "Caf\x82 \xC9");
    // This field is found by its position instead of its key, so index 3 of DefenseRatingFields
    // has to stay the one whose key is oil. A block's fields belong to its record 1.
    EXPECT_EQ(e[3].slot, slot(FactoryDefenseKind, 1, DefenseRatingFields[3]));
    EXPECT_EQ(e[4].slot, slot(DateWeatherKind, 1, DateWeatherKind.field("year")));
    // A multi-line text whose next line starts with a letter past ASCII
    // (the parser asks whether it is whitespace).
    const PatchRead multiLine = readPatch("[target.1]\nname = \"\"\"\\\n  \xC2\xA7\xC3\xA9\"\"\"\n");
    ASSERT_TRUE(multiLine.errors.empty()) << multiLine.errors[0].message;
    // The backslash at the line's end drops the line break and the two spaces after it. That
    // leaves § and é, which are the bytes 15 and 82 (hex) in code page 437.
    EXPECT_EQ(std::get<std::string>(multiLine.patch.entries[0].value), "\x15\x82");
    // Numbers out of range are taken here; applying them clamps.
    EXPECT_TRUE(readPatch("[aircraft.1]\nclass = -40000\n").errors.empty());
}

// Two kinds of refusal are covered. A text that toml++ cannot parse is refused with the parser's
// words, such as "cannot redefine"; a text that parses is then held against the image's kinds,
// record numbers and fields.
TEST(TomlPatch, EveryKindOfMistakeIsRefusedWhereItStands) {
    // An unknown record is placed at its number: the 25 of [aircraft.25] starts at column 11. A
    // repeated key is placed at its second value, column 9 of "speed = 2", and a number too large
    // just past its last digit: 8 columns and 20 digits give 29. The literal before "aircraft = 1"
    // is split because a hex escape would take the a that follows as one more digit.
    const std::vector<RefusedCase> cases = {
        {"unknown kind", "[aircrafts.3]\nspeed = 1\n", 1, 2, "no table \"aircrafts\""},
        {"record past the end", "[aircraft.25]\nspeed = 1\n", 1, 11, "run from 1 to 24"},
        {"record 0", "[target.0]\noil = 1\n", 1, 9, "run from 1 to 92"},
        {"no record number", "[aircraft]\nspeed = 1\n", 2, 1, "\"speed\" is no record number"},
        {"leading zero", "[aircraft.03]\nspeed = 1\n", 1, 11, "\"03\" is no record number"},
        {"record of a block", "[factory_defense.1]\noil = 1\n", 1, 18, "has no field \"1\""},
        {"unknown key", "[aircraft.3]\nsped = 1\n", 2, 1, "aircraft has no field \"sped\""},
        // A key is outside text: shown escaped, never sent to a terminal as it stands.
        {"a control in a kind's key", "\"\\u001b[2J\" = 1\n", 1, 1, "no table \"\\x1b[2J\""},
        {"a control in a record's key", "[aircraft]\n\"\\u0007\" = {}\n", 2, 1, "aircraft: \"\\x07\" is no record"},
        {"a bidirectional control in a field's key", "[aircraft.3]\n\"sp\\u202Eed\" = 1\n", 2, 1,
         "no field \"sp\\u202eed\""},
        {"a text for a number", "[aircraft.3]\nspeed = \"150\"\n", 2, 9, "aircraft.3.speed takes a whole number"},
        {"a fraction", "[us_unit.1]\nmorale = 1.5\n", 2, 10, "not a fraction"},
        {"true or false", "[dates_and_weather]\nyear = true\n", 2, 8, "not true or false"},
        {"an array", "[target.1]\noil = [1]\n", 2, 7, "not an array"},
        {"a number for a name", "[target.1]\nname = 5\n", 2, 8, "is a name"},
        {"a kind that is a value", "aircraft = 5\n", 1, 12, "aircraft takes a table of records"},
        {"a record that is a value", "aircraft.3 = 5\n", 1, 14, "aircraft.3 takes a table of fields"},
        {"duplicate key", "[aircraft.3]\nspeed = 1\nspeed = 2\n", 3, 9, "cannot redefine"},
        {"duplicate table", "[aircraft.3]\nspeed = 1\n[aircraft.3]\nload = 2\n", 3, 1, "not TOML"},
        {"no code page 437 form", "[target.1]\nname = \"\xE2\x82\xAC\"\n", 2, 8, "U+20AC has no code page 437 form"},
        {"a NUL in a name", "[target.1]\nname = \"a\\u0000b\"\n", 2, 8, "U+0000"},
        {"not UTF-8", "[target.1]\nname = \"Caf\xE9\"\n", 2, 12, "not UTF-8"},
        {"a broken line", "[aircraft.3]\nspeed 150\n", 2, 7, "not TOML"},
        {"a letter past ASCII outside quotes", "[target.1]\noil = 1\nname\xC3\xBC = \"x\"\n", 3, 5, "not TOML"},
        {"a letter past ASCII in a value", "[target.1]\noil = 12\xC2\xA7\n", 2, 9, "not TOML"},
        {"too large a number", "[aircraft.3]\nspeed = 99999999999999999999\n", 2, 29, "not representable"},
        // The text's keys, escaped, in the messages; a redefined key as the
        // text writes it, where toml++'s own echo is garbled.
        {"a key with controls", "[aircraft.3]\n\"sp\\u001b[2J\" = 1\n", 2, 1, "no field \"sp\\x1b[2J\""},
        {"the parser's words about a control", "\xe2\x80\xae" "aircraft = 1\n", 1, 1, "saw '\\u202e'"},
        {"a table with a bidirectional control", "[\"air\\u202ecraft\"]\n", 1, 2, "no table \"air\\u202ecraft\""},
        {"a record key with a line end", "[aircraft.\"1\\n2\"]\n", 1, 11, "aircraft: \"1\\x0a2\" is no record number"},
        {"a quoted key twice", "[aircraft.3]\n\"speed\" = 1\n\"speed\" = 2\n", 3, 11,
         "cannot redefine existing integer '\"speed\"'"},
        {"a quoted key with an escaped quote twice", "[aircraft.3]\n\"a\\\"b\" = 1\n\"a\\\"b\" = 2\n", 3, 10,
         "cannot redefine existing integer '\"a\\\"b\"'"},
        {"a dotted key twice", "[aircraft]\n3.speed = 1\n\"3\" . 'speed' = 2\n", 3, 17,
         "cannot redefine existing integer '\"3\" . 'speed''"},
        {"a key twice in an inline table", "aircraft.3 = {speed = 1, \"speed\" = 2}\n", 1, 36,
         "cannot redefine existing integer '\"speed\"'"},
        {"a quoted table twice", "[\"aircraft\".\"3\"]\n[\"aircraft\".\"3\"]\n", 2, 1,
         "cannot redefine existing table '\"aircraft\".\"3\"'"},
        {"a value made a table", "[aircraft.3]\nspeed = 1\n[aircraft.3.speed]\n", 3, 1,
         "cannot redefine existing integer 'aircraft.3.speed' as table"},
    };
    for (const RefusedCase& c : cases) expectRefused(c);
}

// The message quotes the first 60 of the million characters, then an ellipsis (the bytes e2 80 a6)
// and the full count, so a long key does not swell the message with it.
TEST(TomlPatch, AHugeKeyIsCutInItsMessage) {
    const PatchRead read = readPatch("[aircraft.3]\n" + std::string(1000000, 'k') + " = 1\n");
    ASSERT_EQ(read.errors.size(), 1u);
    // Position 0 means the message starts with this text; the list of fields that follows is left
    // open. A failure prints 200 characters at most, as an uncut key would flood the output.
    EXPECT_EQ(read.errors[0].message.find("aircraft has no field \"" + std::string(60, 'k') +
                                          "\xe2\x80\xa6\" (1000000 characters); its fields are "),
              0u)
        << read.errors[0].message.substr(0, 200);
}

TEST(PatchErrors, AHundredAreKeptInTextOrderThenCounted) {
    // Tables come out of toml++ in the order of their names, not the text's.
    std::string text;
    for (int i = 5000; i >= 1; --i) text += "[t" + std::to_string(i) + "]\n";
    const PatchRead read = readPatch(text);
    // Has to stop the test on a mismatch, because the loop below indexes errors up to
    // ListedErrors.
    ASSERT_EQ(read.errors.size(), ListedErrors);
    // 5000 unknown tables less the 100 listed leave 4900, which are counted without a message.
    EXPECT_EQ(read.moreErrors, 4900u);
    for (std::size_t i = 0; i < ListedErrors; ++i) EXPECT_EQ(read.errors[i].at.line, static_cast<int>(i + 1));
    EXPECT_NE(read.errors[0].message.find("no table \"t5000\""), std::string::npos) << read.errors[0].message;
    // A field given again and again points at its first place each time;
    // only one entry stands for it.
    const PatchRead rows = readPatch("aircraft,speed\n1,2\n1,3\n1,4\n2,5\n");
    ASSERT_EQ(rows.errors.size(), 2u);
    EXPECT_EQ(rows.errors[0].message, "aircraft.1.speed is given twice (first on line 2)");
    EXPECT_EQ(rows.errors[1].message, "aircraft.1.speed is given twice (first on line 2)");
    // The error stands at the repeat's own line, whereas its message names the line of the first.
    EXPECT_EQ(rows.errors[1].at.line, 4);
    EXPECT_EQ(rows.patch.entries.size(), 2u);
    EXPECT_EQ(rows.patch.entries[0].value, FieldValue{2LL});
}

// An unknown key, a wrong value and a record past the end make one error each, and none of them
// ends the reading. The oil line under [target.99] adds no fourth error, as its table is already
// refused.
TEST(TomlPatch, AllMistakesAreListedInTextOrder) {
    const PatchRead read = readPatch("[aircraft.3]\nsped = 1\nload = \"x\"\n[target.99]\noil = 1\n");
    ASSERT_EQ(read.errors.size(), 3u);
    EXPECT_EQ(read.errors[0].at.line, 2);
    EXPECT_EQ(read.errors[1].at.line, 3);
    EXPECT_EQ(read.errors[2].at.line, 4);
}

TEST(CsvPatch, TakesWhatSpreadsheetsWrite) {
    // A byte-order mark, ";" between cells, CRLF line ends, quoted cells with
    // the separator, quotes and code page 437 letters, and a field left empty.
    const std::string text =
        "\xEF\xBB\xBFtarget;name;oil;heavy_flak\r\n"
        "1;\"Saint; \"\"Nazaire\"\"\";12;\r\n"
        "2;M\xC3\xBCnster;;40\r\n"
        "3;\"\";0;1\r\n";
    const PatchRead read = readPatch(text);
    ASSERT_TRUE(read.errors.empty()) << read.errors[0].message;
    const auto& e = read.patch.entries;
    // Record 1 gives two entries, record 2 two and record 3 three; the two cells left empty
    // without quotes give none.
    ASSERT_EQ(e.size(), 7u);
    EXPECT_EQ(e[0].slot, slot(TargetKind, 1, TargetKind.field("name")));
    // Inside quotes the ";" is part of the text, and two quotes in a row stand for one.
    EXPECT_EQ(std::get<std::string>(e[0].value), "Saint; \"Nazaire\"");
    EXPECT_EQ(e[1].slot, slot(TargetKind, 1, TargetKind.field("oil")));
    EXPECT_EQ(std::get<long long>(e[1].value), 12);
    EXPECT_EQ(e[2].slot, slot(TargetKind, 2, TargetKind.field("name")));
    EXPECT_EQ(std::get<std::string>(e[2].value), "M\x81nster");
    // This record's oil cell is empty, so heavy_flak comes directly after the name.
    EXPECT_EQ(e[3].slot, slot(TargetKind, 2, TargetKind.field("heavy_flak")));
    // A quoted empty cell is an empty name; an empty cell names nothing.
    EXPECT_EQ(e[4].slot, slot(TargetKind, 3, TargetKind.field("name")));
    EXPECT_EQ(std::get<std::string>(e[4].value), "");
    EXPECT_EQ(e[4].at.line, 4);
    // A quoted cell is placed at its opening quote, here the third column, after "3;".
    EXPECT_EQ(e[4].at.column, 3);
}

// The last row ends without a line break, and its final cell must still be read.
TEST(CsvPatch, CommasAndLineEndsInsideQuotes) {
    const PatchRead read = readPatch("aircraft,name,speed\n1,\"a,b\nc\",7\n2,\"x\"\"y\",8");
    ASSERT_TRUE(read.errors.empty()) << read.errors[0].message;
    ASSERT_EQ(read.patch.entries.size(), 4u);
    EXPECT_EQ(std::get<std::string>(read.patch.entries[0].value), "a,b\nc");
    EXPECT_EQ(std::get<std::string>(read.patch.entries[2].value), "x\"y");
    EXPECT_EQ(read.patch.entries[3].at.line, 4);
}

TEST(CsvPatch, EveryKindOfMistakeIsRefusedWhereItStands) {
    // In "1;12,5" the header has made ";" the separator, so the comma stays in the cell and makes
    // it a fraction. A quote without an end is placed where it opens. The literal is split between
    // "sp\x01" and "eed" because e is a hex digit and would join the escape.
    const std::vector<RefusedCase> cases = {
        {"unknown column", "aircraft,name,sped\n1,a,2\n", 1, 15, "aircraft has no field \"sped\""},
        {"column twice", "aircraft,speed,speed\n", 1, 16, "the column speed is given twice"},
        {"record past the end", "aircraft,speed\n25,1\n", 2, 1, "run from 1 to 24"},
        {"no record number", "aircraft,speed\nx,1\n", 2, 1, "\"x\" is no record number"},
        {"a block's record 2", "factory_defense,oil\n2,1\n", 2, 1, "run from 1 to 1"},
        {"a text for a number", "aircraft,speed\n1,fast\n", 2, 3, "takes a whole number, not \"fast\""},
        {"a fraction", "aircraft;speed\n1;12,5\n", 2, 3, "not a fraction"},
        {"two signs", "aircraft,speed\n1,+-5\n", 2, 3, "takes a whole number, not \"+-5\""},
        {"too many cells", "aircraft,speed\n1,2,3\n", 2, 5, "more cells than the header"},
        {"record twice", "aircraft,speed\n1,2\n1,3\n", 3, 3, "aircraft.1.speed is given twice"},
        {"no closing quote", "aircraft,name\n1,\"abc\n", 2, 3, "no closing quote"},
        {"text after a quote", "aircraft,name\n1,\"abc\"d\n", 2, 8, "text after the closing quote"},
        {"no code page 437 form", "aircraft,name\n1,\xE2\x82\xAC\n", 2, 3, "U+20AC"},
        {"not UTF-8", "aircraft,name\n1,\xFF\n", 2, 3, "not UTF-8"},
        {"a control in a header", "aircraft,sp\x01" "eed\n", 1, 10, "aircraft has no field \"sp\\x01eed\""},
        {"a control in a cell", "aircraft,speed\n1,\x1b[2J\n", 2, 3, "takes a whole number, not \"\\x1b[2J\""},
        {"a control as a record number", "aircraft,speed\n\x1b\x07,1\n", 2, 1, "\"\\x1b\\x07\" is no record number"},
    };
    for (const RefusedCase& c : cases) expectRefused(c);
}

// What follows the first word decides: aircraft before a comma is CSV, aircraft before a dot is
// TOML. A byte-order mark or quotes round the word do not matter, and a lone key without a
// separator still counts as a header.
TEST(PatchForms, TheFormIsToldByTheContent) {
    EXPECT_TRUE(looksLikeCsv("aircraft,name\n"));
    EXPECT_TRUE(looksLikeCsv("\xEF\xBB\xBF\"target\";name\r\n"));
    EXPECT_TRUE(looksLikeCsv("dates_and_weather\n"));
    EXPECT_FALSE(looksLikeCsv("[aircraft.1]\n"));
    EXPECT_FALSE(looksLikeCsv("aircraft.1.speed = 3\n"));
    EXPECT_FALSE(looksLikeCsv("# aircraft,name\n"));
}

TEST(CsvPatch, EmptyColumnsAfterTheLastAreIgnored) {
    // As spreadsheets save a sheet whose columns reach past the data.
    const PatchRead read = readPatch("aircraft,speed,,\r\n3,160,,\r\n4,,\r\n5,170,,,\r\n");
    ASSERT_TRUE(read.errors.empty()) << read.errors.front().message;
    // Record 4 has an empty speed cell and so no entry. The row of record 5 has five cells, one
    // more than the header's four, and passes because the extra ones are empty.
    ASSERT_EQ(read.patch.entries.size(), 2u);
    EXPECT_EQ(read.patch.entries[0].slot, slotOf(AircraftKind, 3, AircraftKind.field("speed")));
    EXPECT_EQ(read.patch.entries[1].value, FieldValue{170LL});
    // A value under a column without a heading is still refused.
    const PatchRead stray = readPatch("aircraft,speed,,\r\n3,160,,9\r\n");
    ASSERT_EQ(stray.errors.size(), 1u);
    // The 9 is the fourth cell and the header line has four too, but its last two are empty and do
    // not count as columns.
    EXPECT_EQ(stray.errors[0].message, "more cells than the header has columns");
}
