// A mod's text: written from two images and read back exactly, for every
// kind of field, and every way a text is refused, where it stands.
#include <gtest/gtest.h>

#include "image/ImageModel.h"
#include "scenario/ExactValue.h"
#include "scenario/ModApply.h"
#include "scenario/ModWrite.h"
#include "scenario/ScenarioHarness.h"
#include "support/WritableBytes.h"
#include "system/Version.h"
#include "system/digest/Sha256.h"

using namespace voska;
using namespace voska::test;

namespace {

// The description runs over two lines so that a line break has to survive the text. The last two
// members, the base's digest and the program's version, stay empty here: makeMod fills them in, as
// the round trip below checks.
const ModInfo Info{"Long-range escorts", "1.2", "A. Modder", "Drop tanks for the P-47.\nAnd more fuel.", "", ""};

// The sample with every byte of every field replaced by a seeded one: names
// with NULs inside and bytes after them, numbers anywhere in 0-255.
Bytes everyFieldChanged(const Bytes& base) {
    const Bytes pattern = patternedImage(base.size(), 5);
    Bytes modded = base;
    for (std::size_t i = 0; i < base.size(); ++i) {
        // A byte that already equals the pattern is complemented, which can never give the same
        // byte back: 0x2B becomes 0xD4. The cast brings the int that ~ yields down to one byte. So
        // every writable byte differs from the base, and the others stay as they were.
        if (writableByte(i)) modded[i] = pattern[i] == base[i] ? static_cast<std::uint8_t>(~base[i]) : pattern[i];
    }
    // Every other name ends early, with the seeded bytes after its NUL.
    for (const RecordKind* kind : ImageKinds) {
        for (const Field& field : kind->fields) {
            if (!field.isName()) continue;
            for (int record = 2; record <= kind->count; record += 2) {
                // The modulo by width - 1 keeps the NUL off the last byte, so at least one byte
                // follows it; names must be wider than one byte for this. At width 10, record 4
                // gets it at byte 4 and record 18 at byte 0, an empty name with a tail. The NUL
                // may match the base's own byte, but the other bytes still make the field differ.
                modded[field.offset(record) + static_cast<std::uint32_t>(record) % (field.width - 1)] = 0;
            }
        }
    }
    return modded;
}

struct RefusedCase {
    const char* about;
    std::string text;
    int line;
    int column;
    std::string message;  // a part of it
};

const std::string Header = "[mod]\nname = \"m\"\n";

}  // namespace

TEST(ModText, EveryFieldRoundTripsExactly) {
    const Bytes base = sampleImage();
    const Bytes modded = everyFieldChanged(base);
    const MadeMod made = makeMod(textOf(base), textOf(modded), Info);
    // Every slot must appear, because everyFieldChanged leaves no field equal to its base.
    ASSERT_EQ(made.mod.fields.size(), slotCount());
    // Some names hold a NUL with bytes after it, and some bytes lie outside
    // the editors' ranges: the cases a careless form would lose.
    std::size_t namesWithTails = 0;
    std::size_t outsideRanges = 0;
    for (const ModField& field : made.mod.fields) {
        const Field& f = *refOf(field.slot).field;
        if (f.isName()) {
            const std::string& bytes = std::get<std::string>(field.value);
            const std::size_t nul = bytes.find('\0');
            // A name counts only if something other than NUL follows its first NUL; plain padding
            // does not.
            if (nul != std::string::npos && bytes.find_first_not_of('\0', nul) != std::string::npos) ++namesWithTails;
        } else if (!f.range.contains(std::get<long long>(field.value))) {
            ++outsideRanges;
        }
    }
    EXPECT_GT(namesWithTails, 10u);
    EXPECT_GT(outsideRanges, 100u);

    const ModRead read = readMod(made.text);
    // errors[0] is read only when the assertion fails, as gtest builds the message then; with an
    // empty list it is not touched.
    ASSERT_TRUE(read.errors.empty()) << read.errors[0].at.line << ": " << read.errors[0].message;
    EXPECT_EQ(read.mod.info.name, Info.name);
    EXPECT_EQ(read.mod.info.version, Info.version);
    EXPECT_EQ(read.mod.info.author, Info.author);
    EXPECT_EQ(read.mod.info.description, Info.description);
    // The digest is that of the base the mod was made from, not of the modded image.
    EXPECT_EQ(read.mod.info.baseSha256, sha256Hex(textOf(base)));
    EXPECT_EQ(read.mod.info.programVersion, std::string(Version));
    ASSERT_EQ(read.mod.fields.size(), made.mod.fields.size());
    for (std::size_t i = 0; i < read.mod.fields.size(); ++i) {
        EXPECT_EQ(read.mod.fields[i].slot, made.mod.fields[i].slot);
        EXPECT_EQ(read.mod.fields[i].value, made.mod.fields[i].value) << slotPath(made.mod.fields[i].slot);
        EXPECT_EQ(read.mod.fields[i].base, made.mod.fields[i].base) << slotPath(made.mod.fields[i].slot);
    }
    // The mod read back takes the base to the modded image in every field.
    MemoryImage image(base);
    // The image is the base itself and the choice is Refuse, so a base read back wrong would no
    // longer match the image, and the conflict would keep the plan from being accepted.
    const ModPlan plan = planMod(read.mod, image, ModDirection::Apply, ConflictChoice::Refuse);
    ASSERT_TRUE(plan.accepted());
    // planMod only lists the changes; writing them is left to its caller.
    for (const Change& change : plan.changes) {
        const FieldRef ref = refOf(change.slot);
        writeField(image, *ref.field, ref.record, change.to);
    }
    for (std::size_t i = 0; i < base.size(); ++i) {
        ASSERT_EQ(static_cast<std::uint8_t>(image.bytes()[i]), writableByte(i) ? modded[i] : base[i]) << "offset " << i;
    }
}

TEST(ModText, OnlyTheFieldsThatDifferWithTheirRecordsNotes) {
    const Bytes base = sampleImage();
    Bytes modded = base;
    MemoryImage baseImage(base);
    const std::size_t speedSlot = slotOf(AircraftKind, 3, AircraftKind.field("speed"));
    // The speed is read from the sample and the expected text is built from it. One byte has to
    // hold speed + 10, so the sample's speed must stay at 245 or below; past that the cast below
    // would wrap and the text would not match.
    const long long speed = std::get<long long>(readExact(baseImage, speedSlot));
    modded[AircraftKind.field("speed").offset(3)] = static_cast<std::uint8_t>(speed + 10);
    putText(modded, AircraftKind.field("name").offset(3), std::string("B-24J\0", 6));
    // This field is itself called base, so its line in the mod reads base = { value = 4, base =
    // ... }: the outer word is the unit's field, the inner one the value it had.
    modded[UsAirUnitKind.field("base").offset(2)] = 4;
    modded[10] ^= 0xFF;  // outside every field
    const MadeMod made = makeMod(textOf(base), textOf(modded), Info);
    ASSERT_EQ(made.mod.fields.size(), 3u);
    // A difference outside every field has no slot to be written under. makeMod does not fail on
    // it but reports it apart, as an offset and a length.
    ASSERT_EQ(made.outside.size(), 1u);
    EXPECT_EQ(made.outside[0].offset, 10u);
    EXPECT_EQ(made.outside[0].length, 1u);
    const std::string& text = made.text;
    EXPECT_NE(text.find("[mod]\nname = \"Long-range escorts\"\nversion = \"1.2\"\nauthor = \"A. Modder\"\n"
                        "description = \"Drop tanks for the P-47.\\u000AAnd more fuel.\"\nbase_sha256 = \"" +
                        sha256Hex(textOf(base)) + "\"\nprogram_version = \"" + std::string(Version) + "\"\n"),
              std::string::npos)
        << text;
    // The comment above the table takes the modded name, B-24J, while the base beside the value
    // still says B-24D. Both names are written without their padding NULs.
    EXPECT_NE(text.find("\n# Aircraft 3: B-24J\n[aircraft.3]\nname = { value = \"B-24J\", base = \"B-24D\" }\n"
                        "speed = { value = " + std::to_string(speed + 10) + ", base = " + std::to_string(speed) +
                        " }\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("[us_unit.2]\nbase = { value = 4, base = "), std::string::npos) << text;
    EXPECT_NE(text.find("  # Libya; base "), std::string::npos) << text;
}

// Three functions must agree on what a mod's info may hold: modInfoProblem names the trouble,
// makeMod throws on the same info, and readMod accepts what makeMod wrote. Line breaks and tabs
// are allowed in the description alone.
TEST(ModText, NoModIsWrittenThatItsReaderWouldRefuse) {
    struct Case {
        const char* about;
        ModInfo info;
        std::optional<std::string> problem;
    };
    const Case cases[] = {
        {"lines and tabs in the description", {"m", "1", "a", "one\n\ttwo", "", ""}, std::nullopt},
        {"no name", {"", "1", "a", "", "", ""}, "mod.name is empty; a mod is known by its name"},
        {"a version of two lines", {"m", "1\n2", "", "", "", ""},
         "mod.version is one line of text; it holds the control character U+000A"},
        {"a tab in the author", {"m", "", "a\tb", "", "", ""}, "U+0009"},
        {"a carriage return in the description", {"m", "", "", "a\rb", "", ""},
         "mod.description is text; it holds the control character U+000D"},
        {"an escape in the name", {"m\x1b[2J", "", "", "", "", ""}, "U+001B"},
        {"DEL", {"m\x7f", "", "", "", "", ""}, "U+007F"},
    };
    const Bytes base = sampleImage();
    for (const Case& c : cases) {
        const std::optional<std::string> problem = modInfoProblem(c.info);
        EXPECT_EQ(problem.has_value(), c.problem.has_value()) << c.about << ": " << problem.value_or("");
        // Past here both hold a text. If only one does, the check above has already failed, and
        // reading the empty one would be undefined.
        if (!problem || !c.problem) continue;
        EXPECT_NE(problem->find(*c.problem), std::string::npos) << c.about << ": " << *problem;
        // Both images are the same, so nothing but the info can be the cause of the throw.
        EXPECT_THROW(makeMod(textOf(base), textOf(base), c.info), std::invalid_argument) << c.about;
    }
    // Relies on the first case being the accepted one; a case put before it would break this.
    // Equal images give a mod without fields, which the reader takes as well.
    const MadeMod made = makeMod(textOf(base), textOf(base), cases[0].info);
    const ModRead read = readMod(made.text);
    ASSERT_TRUE(read.errors.empty()) << read.errors[0].message;
    EXPECT_EQ(read.mod.info.description, "one\n\ttwo");
    EXPECT_TRUE(read.mod.fields.empty());
}

TEST(ModText, NamesKeepEveryByte) {
    struct Case {
        const char* about;
        std::string bytes;  // a target name's field, 10 bytes
        std::string toml;
    };
    const Case cases[] = {
        {"NUL-padded", std::string("Kiel\0\0\0\0\0\0", 10), "\"Kiel\""},
        {"full width, no NUL", "Schweinfur", "\"Schweinfur\""},
        {"bytes after the NUL", std::string("Kiel\0xy\0\0\0", 10), "\"Kiel\\u0000xy\""},
        {"empty with a tail", std::string("\0\0\0\0\0\0\0\0\0z", 10),
         "\"\\u0000\\u0000\\u0000\\u0000\\u0000\\u0000\\u0000\\u0000\\u0000z\""},
        {"glyphs of controls and the top half", std::string("\x01\x1B\x7F\xFF\x82\"\\\0\0\0", 10),
         "\"\xE2\x98\xBA\xE2\x86\x90\xE2\x8C\x82\xC2\xA0\xC3\xA9\\\"\\\\\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(exactToml(c.bytes), c.toml) << c.about;
        // The text just written goes back in as both value and base. A value equal to its base is
        // no error to the reader.
        const ModRead read =
            readMod(Header + "[target.5]\nname = { value = " + c.toml + ", base = " + c.toml + " }\n");
        ASSERT_TRUE(read.errors.empty()) << c.about << ": " << read.errors[0].message;
        ASSERT_EQ(read.mod.fields.size(), 1u) << c.about;
        EXPECT_EQ(read.mod.fields[0].value, FieldValue(c.bytes)) << c.about;
    }
}

TEST(ModText, ReadsAModWrittenByHand) {
    // The text takes liberties the reader has to allow: tables out of the image's order, base
    // before value, a field as a table of its own, a digest in capitals, and no version.
    const ModRead read = readMod(
        "[mod]\n"
        "name = \"Escorts\"\n"
        "base_sha256 = \"E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855\"\n"
        "[target.92]\n"
        "name = { value = \"Caf\xC3\xA9\", base = \"Kiel\" }\n"
        "[aircraft.10]\n"
        "class = { base = 255, value = 0 }\n"
        "[aircraft.3.speed]\n"
        "value = 160\n"
        "base = 150\n"
        "[dates_and_weather]\n"
        "year = { value = 44, base = 43 }\n");
    ASSERT_TRUE(read.errors.empty()) << read.errors[0].message;
    EXPECT_EQ(read.mod.info.name, "Escorts");
    EXPECT_EQ(read.mod.info.version, "");
    // The digest comes back in lower case, the form sha256Hex gives, so the two can be compared as
    // they are.
    EXPECT_EQ(read.mod.info.baseSha256, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    const auto& f = read.mod.fields;
    ASSERT_EQ(f.size(), 4u);
    // In the image's order, each where its value stands.
    EXPECT_EQ(f[0].slot, slotOf(AircraftKind, 3, AircraftKind.field("speed")));
    // The position is that of the value, not of its table or key: value = 160 is the text's ninth
    // line, and the number starts at column 9. Class below has its base first, and its column, 31,
    // is still the value's.
    EXPECT_EQ(f[0].at.line, 9);
    EXPECT_EQ(f[0].at.column, 9);
    EXPECT_EQ(f[1].slot, slotOf(AircraftKind, 10, AircraftKind.field("class")));
    EXPECT_EQ(f[1].value, FieldValue(0LL));
    EXPECT_EQ(f[1].base, FieldValue(255LL));
    EXPECT_EQ(f[1].at.column, 31);
    EXPECT_EQ(f[2].slot, slotOf(TargetKind, 92, TargetKind.field("name")));
    // The accented letter takes two bytes in UTF-8 but one, 0x82, in the field, so the name is
    // four bytes and six NULs of padding.
    EXPECT_EQ(f[2].value, FieldValue(std::string("Caf\x82\0\0\0\0\0\0", 10)));
    // A table with a single record takes no number in its heading; its fields belong to record 1.
    EXPECT_EQ(f[3].slot, slotOf(DateWeatherKind, 1, DateWeatherKind.field("year")));
}

TEST(ModText, EveryKindOfMistakeIsRefusedWhereItStands) {
    // A bad value is reported where the value starts, an unknown key at the key, and a missing
    // part at the opening brace, as there is nothing else to point at. In speed = { value = 256,
    // base = 150 } the brace is column 9 and 256 column 19. A NUL inside a name counts towards its
    // width: one letter, the NUL and nine more letters make 11 bytes, one too many.
    const RefusedCase cases[] = {
        {"no [mod] table", "[aircraft.3]\nspeed = 150\n", 1, 1, "a mod begins with a [mod] table"},
        {"mod as a value", "mod = 5\n", 1, 7, "mod takes a table"},
        {"no name", "[mod]\nversion = \"1\"\n", 1, 1, "mod has no name"},
        {"an empty name", "[mod]\nname = \"\"\n", 2, 8, "mod.name is empty"},
        {"a name of two lines", "[mod]\nname = \"a\\nb\"\n", 2, 8, "mod.name is one line of text; it holds the control "
                                                                   "character U+000A"},
        {"an escape in the author", "[mod]\nname = \"m\"\nauthor = \"\\u001b[2J\"\n", 3, 10, "U+001B"},
        {"a control in the description", "[mod]\nname = \"m\"\ndescription = \"a\\u0007\"\n", 3, 15, "U+0007"},
        {"an unknown key", "[mod]\nname = \"m\"\nlicence = \"x\"\n", 3, 1,
         "mod has no key \"licence\"; its keys are name, version, author"},
        {"a number for a version", "[mod]\nname = \"m\"\nversion = 3\n", 3, 11, "mod.version takes a text in quotes"},
        {"a short digest", "[mod]\nname = \"m\"\nbase_sha256 = \"abc\"\n", 3, 15, "64 hexadecimal digits"},
        {"a plain value", Header + "[aircraft.3]\nspeed = 160\n", 4, 9,
         "a mod's field takes { value = ..., base = ... }"},
        {"no base", Header + "[aircraft.3]\nspeed = { value = 160 }\n", 4, 9, "aircraft.3.speed has no base"},
        {"no value", Header + "[aircraft.3]\nspeed = { base = 150 }\n", 4, 9, "aircraft.3.speed has no value"},
        {"a third key", Header + "[aircraft.3]\nspeed = { value = 1, base = 2, was = 3 }\n", 4, 32,
         "aircraft.3.speed has no key \"was\""},
        {"past a byte", Header + "[aircraft.3]\nspeed = { value = 256, base = 150 }\n", 4, 19,
         "aircraft.3.speed value: 256 is no byte (0 to 255)"},
        {"a negative base", Header + "[aircraft.3]\nspeed = { value = 1, base = -1 }\n", 4, 29,
         "aircraft.3.speed base: -1 is no byte"},
        {"a text for a number", Header + "[aircraft.3]\nspeed = { value = \"1\", base = 2 }\n", 4, 19,
         "aircraft.3.speed value takes a whole number, not a text"},
        {"a number for a name", Header + "[target.1]\nname = { value = \"a\", base = 2 }\n", 4, 30,
         "target.1.name base takes a text in quotes"},
        {"no code page 437 form", Header + "[target.1]\nname = { value = \"\xE2\x82\xAC\", base = \"a\" }\n", 4, 18,
         "U+20AC has no code page 437 form"},
        {"a name too long", Header + "[target.1]\nname = { value = \"Schweinfurt\", base = \"a\" }\n", 4, 18,
         "the name holds 11 bytes; its field holds 10"},
        {"a tail too long", Header + "[target.1]\nname = { value = \"a\\u0000bcdefghij\", base = \"a\" }\n", 4, 18,
         "holds 11 bytes"},
        {"an unknown field", Header + "[aircraft.3]\nsped = { value = 1, base = 2 }\n", 4, 1,
         "aircraft has no field \"sped\""},
        {"an unknown table", Header + "[aircrafts.3]\nspeed = { value = 1, base = 2 }\n", 3, 2,
         "no table \"aircrafts\""},
        {"not TOML", Header + "[aircraft.3]\nspeed { value = 1 }\n", 4, 7, "not TOML"},
        {"not UTF-8", Header + "[target.1]\nname = { value = \"Caf\xE9\", base = \"a\" }\n", 4, 22, "not UTF-8"},
    };
    for (const RefusedCase& c : cases) {
        const ModRead read = readMod(c.text);
        ASSERT_FALSE(read.errors.empty()) << c.about;
        // Only the first error is compared; a text may raise more.
        EXPECT_EQ(read.errors[0].at.line, c.line) << c.about << ": " << read.errors[0].message;
        EXPECT_EQ(read.errors[0].at.column, c.column) << c.about << ": " << read.errors[0].message;
        EXPECT_NE(read.errors[0].message.find(c.message), std::string::npos)
            << c.about << ": " << read.errors[0].message;
    }
}

TEST(ModText, AHundredErrorsAreListedInTextOrderThenCounted) {
    std::string text = Header;
    for (int record = 1; record <= 92; ++record) {
        text += "[target." + std::to_string(record) +
                "]\naircraft_slot_1 = { value = 300, base = 1 }\nname = 4\nheavy_flak = {}\n";
    }
    const ModRead read = readMod(text);
    // 92 records, three mistakes (flak's two missing parts) each: 368.
    ASSERT_EQ(read.errors.size(), ListedErrors);
    for (std::size_t i = 1; i < ListedErrors; ++i) {
        const TextPosition a = read.errors[i - 1].at;
        const TextPosition b = read.errors[i].at;
        // Equal positions have to pass: the two parts missing from heavy_flak = {} are reported at
        // the same place.
        EXPECT_TRUE(a.line < b.line || (a.line == b.line && a.column <= b.column)) << i;
    }
    EXPECT_EQ(read.errors[0].at.line, 4);
    // The last one listed is record 25's last; the rest are counted, as a
    // patch's are.
    EXPECT_EQ(read.errors.back().at.line, 4 + 4 * 24 + 2);
    EXPECT_EQ(read.moreErrors, 268u);
}

TEST(ModText, AModIsToldFromAPatchByItsTable) {
    struct Case {
        const char* about;
        std::string text;
        bool isMod;
        bool refused;
    };
    // The choice rests on the table's presence, not on whether the rest is right: a mod with
    // mistakes is still a mod, and value and base pairs without the table are a patch with
    // mistakes. A text that cannot be parsed at all, even one that opens with [mod, is reported on
    // the patch side.
    const Case cases[] = {
        {"a mod", Header + "[aircraft.3]\nspeed = { value = 160, base = 150 }\n", true, false},
        {"a mod with mistakes", Header + "[aircraft.3]\nspeed = 160\n", true, true},
        {"a mod of no fields", Header, true, false},
        {"the table as dotted keys", "mod.name = \"m\"\n", true, false},
        {"a dump", dumpOf(sampleImage()), false, false},
        {"a patch", "[aircraft.3]\nspeed = 160\n", false, false},
        {"a patch with mistakes", "[aircraft.3]\nspeed = { value = 160, base = 150 }\n", false, true},
        {"CSV", "aircraft,speed\n3,160\n", false, false},
        {"not TOML", "[mod\nname = 1\n", false, true},
        {"not UTF-8", "[mod]\nname = \"\xFF\"\n", false, true},
    };
    for (const Case& c : cases) {
        const PatchOrMod read = readPatchOrMod(c.text);
        EXPECT_EQ(read.isMod, c.isMod) << c.about;
        const std::vector<Diagnostic>& errors = read.isMod ? read.mod.errors : read.patch.errors;
        EXPECT_EQ(!errors.empty(), c.refused) << c.about << ": " << (errors.empty() ? "" : errors[0].message);
        // A patch read without errors must also hold entries; otherwise a text the reader had
        // passed over in silence, such as the CSV, would look accepted.
        if (!c.isMod && !c.refused) {
            EXPECT_FALSE(read.patch.patch.entries.empty()) << c.about;
        }
    }
}
