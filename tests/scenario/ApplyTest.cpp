// apply against real temporary images: what is written, what is refused,
// and that a refused patch leaves every byte as it was.
#include <gtest/gtest.h>

#include "image/ImageModel.h"
#include "scenario/Check.h"
#include "scenario/ScenarioHarness.h"
#include "support/SystemReasons.h"
#include "support/WritableBytes.h"

using namespace voska;
using namespace voska::test;

namespace {

// Writes a sample image to a temporary file, applies patch text to it and compares status,
// messages and the image's bytes with what is expected. Field offsets come from the image model's
// tables, so the tests name a field and a record number instead of a raw position. The first tests
// cover plain, clamped and exact values, the middle ones warnings, refusals and dry runs, and the
// last ones merging against a base. Messages carry the line and column of the patch where the
// value stands, so editing a patch text also moves the positions expected of it.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(Apply, WritesOnlyTheFieldsThatChange) {
    const Bytes before = sampleImage();
    const TempImage image(before);
    const CommandRun run = applyText(image,
                                     "[aircraft.3]\n"
                                     "name = \"B-24D\"\n"  // as stored: no change
                                     "speed = 151\n"
                                     "[target.5]\n"
                                     "name = \"Kiel\"\n"
                                     "[dates_and_weather]\n"
                                     "weather_6 = 0\n");
    EXPECT_EQ(run.status, 0) << run.err;
    // The patch names four fields, but the aircraft's name equals the stored one and is not
    // counted.
    EXPECT_EQ(run.out, "3 fields changed\n");
    EXPECT_EQ(run.err, "");
    const Bytes after = image.read();
    Bytes expected = before;
    expected[AircraftKind.field("speed").offset(3)] = 151;
    // The length 5 takes in the NUL after the four letters. Bytes of the old name beyond that NUL
    // are expected to stay, since only these five are laid over the original.
    putText(expected, TargetKind.field("name").offset(5), std::string("Kiel", 5));
    expected[DateWeatherKind.field("weather_6").offset(1)] = 0;
    // Comparing lists of offsets makes a failure name the bytes that differ.
    EXPECT_EQ(changedOffsets(expected, after), std::vector<std::size_t>{});
}

TEST(Apply, ClampsAsTheEditorDoesAndSaysSo) {
    const TempImage image(sampleImage());
    const CommandRun run = applyText(image,
                                     "[aircraft.1]\n"
                                     "class = 9\n"
                                     "cannon = -5\n"
                                     "[us_unit.1]\n"
                                     "base = 5\n"
                                     "[target.1]\n"
                                     "name = \"Schweinfurt Ost\"\n");
    EXPECT_EQ(run.status, 0) << run.err;
    const Bytes after = image.read();
    // Each number goes to the nearer end of its field's range: 9 to 8, -5 to 0, and the unit's
    // base 5 to 4.
    EXPECT_EQ(after[AircraftKind.field("class").offset(1)], 8);
    EXPECT_EQ(after[AircraftKind.field("cannon").offset(1)], 0);
    EXPECT_EQ(after[UsAirUnitKind.field("base").offset(1)], 4);
    // The cut name fills all 10 bytes, so the field has no room for a closing NUL and its width
    // ends the name.
    EXPECT_EQ(nameAt(after, TargetKind.field("name").offset(1), 10), "Schweinfur");
    // The position is that of the value, not the key: in "class = 9" the 9 stands in column 9 of
    // the patch's second line.
    EXPECT_TRUE(contains(run.err, ":2:9: warning: aircraft.1.class: 9 is above 8, the highest the editor stores; 8 is taken"))
        << run.err;
    EXPECT_TRUE(contains(run.err, ":3:10: warning: aircraft.1.cannon: -5 is below 0")) << run.err;
    EXPECT_TRUE(contains(run.err, ":5:8: warning: us_unit.1.base: 5 is above 4")) << run.err;
    EXPECT_TRUE(contains(run.err, ":7:8: warning: target.1.name: \"Schweinfurt Ost\" is longer than 10 characters; "
                                  "cut to \"Schweinfur\""))
        << run.err;
    // Clamping only warns. The four fields are still written and counted, and the status is 0.
    EXPECT_EQ(run.out, "4 fields changed\n");
}

TEST(Apply, AStoredValueOutsideTheRangeIsKeptUnlessChanged) {
    Bytes before = sampleImage();
    before[AircraftKind.field("class").offset(2)] = 200;
    before[AircraftKind.field("class").offset(3)] = 200;
    const TempImage image(before);
    // Equal to the stored byte: no change, not clamped. Another value: clamped.
    const CommandRun run = applyText(image, "[aircraft.2]\nclass = 200\n[aircraft.3]\nclass = 201\n");
    EXPECT_EQ(run.status, 0);
    const Bytes after = image.read();
    EXPECT_EQ(after[AircraftKind.field("class").offset(2)], 200);
    // 201 differs from the stored 200, so it counts as a change and is clamped to 8, even though
    // the old value was just as far out of range.
    EXPECT_EQ(after[AircraftKind.field("class").offset(3)], 8);
    // No warning is due for aircraft 2, because nothing is stored there, although its 200 lies
    // outside the range.
    EXPECT_FALSE(contains(run.err, "aircraft.2")) << run.err;
    EXPECT_EQ(run.out, "1 field changed\n");
}

TEST(Apply, ExactStoresValuesAsGiven) {
    const TempImage image(sampleImage());
    cli::ApplyArguments exact;
    exact.exact = true;
    const CommandRun run = applyText(image, "[aircraft.1]\nclass = 255\n[us_unit.1]\nbase = 0\n", exact);
    EXPECT_EQ(run.status, 0) << run.err;
    // Stored, and said as check will say it.
    EXPECT_TRUE(contains(run.err, ":2:9: warning: aircraft.1.class = 255: the editor stores 0 to 8\n")) << run.err;
    EXPECT_TRUE(contains(run.err, ":4:8: warning: us_unit.1.base = 0: no base; the editor stores 1 to 4\n")) << run.err;
    // 255 is the largest value a byte holds, so exact mode can store it as given. The refusal
    // cases below show 256 turned down even in that mode.
    EXPECT_EQ(image.read()[AircraftKind.field("class").offset(1)], 255);
    EXPECT_EQ(image.read()[UsAirUnitKind.field("base").offset(1)], 0);
}

// What apply stores that check then reports is a warning, with check's own
// words, where the patch names the field; nothing is refused for it.
TEST(Apply, WarnsForEveryValueCheckWouldReport) {
    // Each case runs on its own new image: the setup patch first, if there is one, then the patch
    // under test. An empty list of warnings means that the error output must be empty.
    struct Case {
        std::string name;
        std::string setup;  // applied first, without a warning
        std::string patch;
        bool exact;
        std::vector<std::string> warnings;  // "LINE:COLUMN: MESSAGE"
    };
    // The middle of the message is shared, and each case adds its own last range: 1 to 48 for
    // aircraft, 201 to 248 for units.
    const std::string monthCodes = "; the codes that name a month are 0 (the scenario start) and ";
    // A wrong day is reported at the day if the patch names it, otherwise at the year or month
    // that made it wrong. Cases that set no year rely on the sample's 1943. With an impossible
    // month only the month is reported, as no month length exists to judge day 31 by. Month names
    // in the codes follow (code - 1) modulo 12, after taking 200 off a unit's code: 100 gives 3,
    // counted from Jan as 0, so Apr, and 250 becomes 50, which gives 1, so Feb. A clamped value
    // can earn a second warning for what it was clamped to.
    const std::vector<Case> cases = {
        {"day 31 of a 31-day month", "", "[dates_and_weather]\nmonth = 12\nday = 31\n", false, {}},
        {"29 Feb in a leap year", "", "[dates_and_weather]\nyear = 44\nmonth = 2\nday = 29\n", false, {}},
        {"29 Feb in another year", "", "[dates_and_weather]\nmonth = 2\nday = 29\n", false,
         {"3:7: dates_and_weather.day = 29: Feb 1943 has 28 days"}},
        {"30 Feb", "", "[dates_and_weather]\nyear = 44\nmonth = 2\nday = 30\n", false,
         {"4:7: dates_and_weather.day = 30: Feb 1944 has 29 days"}},
        {"the year alone makes 29 Feb no day", "[dates_and_weather]\nyear = 44\nmonth = 2\nday = 29\n",
         "[dates_and_weather]\nyear = 43\n", false, {"2:8: dates_and_weather.day = 29: Feb 1943 has 28 days"}},
        {"the month alone makes day 31 no day", "[dates_and_weather]\nday = 31\n",
         "[dates_and_weather]\nmonth = 9\nfuel_reserve = 100\n", false,
         {"2:9: dates_and_weather.day = 31: Sep 1943 has 30 days"}},
        {"month 0, clamped", "", "[dates_and_weather]\nmonth = 0\n", false,
         {"2:9: dates_and_weather.month: 0 is below 1, the lowest the editor stores; 1 is taken"}},
        {"month 0, exact", "", "[dates_and_weather]\nmonth = 0\nday = 31\n", true,
         {"2:9: dates_and_weather.month = 0: the editor stores 1 to 12"}},
        {"month 13, exact", "", "[dates_and_weather]\nmonth = 13\n", true,
         {"2:9: dates_and_weather.month = 13: the editor stores 1 to 12"}},
        {"an aircraft code that names no year", "", "[aircraft.1]\narrival_month = 100\n", false,
         {"2:17: aircraft.1.arrival_month = 100: Apr, no year" + monthCodes + "1 to 48"}},
        {"a unit code that names no month", "", "[us_unit.2]\narrival_month = 150\n", false,
         {"2:17: us_unit.2.arrival_month = 150: no month" + monthCodes + "201 to 248"}},
        {"clamped to a code that names no year", "", "[luftwaffe_unit.3]\narrival_month = 300\n", false,
         {"2:17: luftwaffe_unit.3.arrival_month: 300 is above 250, the highest the editor stores; 250 is taken",
          "2:17: luftwaffe_unit.3.arrival_month = 250: Feb, no year" + monthCodes + "201 to 248"}},
        {"a code outside the range, exact", "", "[us_unit.5]\nbase = 7\n[aircraft.2]\nspeed = 250\n", true,
         {"4:9: aircraft.2.speed = 250: the editor stores 0 to 249",
          "2:8: us_unit.5.base = 7: no base; the editor stores 1 to 4"}},
        {"in a CSV", "", "us_unit,arrival_month,base\n2,150,1\n", false,
         {"2:3: us_unit.2.arrival_month = 150: no month" + monthCodes + "201 to 248"}},
    };
    for (const Case& c : cases) {
        const TempImage image(sampleImage());
        cli::ApplyArguments args;
        args.exact = c.exact;
        if (!c.setup.empty()) {
            const CommandRun setup = applyText(image, c.setup);
            // The setup must be silent, or the warnings expected below could not be put down to
            // the patch under test. A failure here ends the whole test, not just this case.
            ASSERT_EQ(setup.err, "") << c.name;
        }
        // The exact option applies to this run alone; the setup was applied with the default
        // arguments.
        const CommandRun run = applyText(image, c.patch, args);
        EXPECT_EQ(run.status, 0) << c.name;
        std::string expected;
        for (const std::string& w : c.warnings) {
            // The first colon followed by a space ends the position, since the one between line
            // and column has no space after it. For "3:7: dates_and_weather.day" it is found at
            // index 3, so the position is "3:7" and the message starts at index 5.
            const std::size_t colon = w.find(": ");
            expected += image.path() + ".patch:" + w.substr(0, colon) + ": warning: " + w.substr(colon + 2) + "\n";
        }
        // The whole error output is compared, so an extra warning or a different order fails as
        // well. In the case with two tables, aircraft comes before us_unit although the patch
        // names them the other way round.
        EXPECT_EQ(run.err, expected) << c.name;
        // Every line check gives of the image is among the warnings.
        MemoryImage after(image.read());
        // This is the opposite direction to the comparison above: check runs over the stored
        // result, and a finding that apply did not announce fails. It works because the untouched
        // sample gives no findings of its own.
        for (const std::string& finding : checkImage(after)) {
            EXPECT_TRUE(contains(run.err, ": warning: " + finding + "\n")) << c.name << ": " << finding;
        }
    }
}

TEST(Apply, ARefusedPatchWritesNothing) {
    struct Case {
        std::string name;
        std::string patch;
        bool exact;
        std::string message;
    };
    // A valid assignment stands before the fault in each case, so a version that wrote fields
    // while still reading would alter the image and be caught. The bytes E2 82 AC are the UTF-8
    // form of U+20AC, which code page 437 lacks, while a lone E9 is not valid UTF-8. The first is
    // reported at the start of the value, column 8, and the second at the bad byte itself, column
    // 9. Exact mode lifts the editor's ranges but not the limits of the storage, a byte for a
    // number and 10 characters for a name.
    const std::vector<Case> cases = {
        {"unknown kind", "[aircraft.1]\nspeed = 1\n[aircrafts.1]\nspeed = 1\n", false, ":3:2: error: the image has no table \"aircrafts\""},
        {"record out of range", "[aircraft.1]\nspeed = 1\n[aircraft.25]\nspeed = 1\n", false, ":3:11: error: aircraft.25: the record numbers run from 1 to 24"},
        {"unknown key", "[aircraft.1]\nspeed = 1\nsped = 1\n", false, ":3:1: error: aircraft has no field \"sped\""},
        {"a text for a number", "[aircraft.1]\nspeed = 1\nload = \"9\"\n", false, ":3:8: error: aircraft.1.load takes a whole number, not a text"},
        {"a fraction", "[aircraft.1]\nspeed = 1\nload = 9.5\n", false, ":3:8: error: aircraft.1.load takes a whole number, not a fraction"},
        {"duplicate key", "[aircraft.1]\nspeed = 1\nspeed = 2\n", false, ":3:9: error: not TOML"},
        {"no code page 437 form", "[target.1]\noil = 1\nname = \"\xE2\x82\xAC\"\n", false, ":3:8: error: target.1.name: the character U+20AC"},
        {"not UTF-8", "[target.1]\noil = 1\nname = \"\xE9\"\n", false, ":3:9: error: not UTF-8"},
        {"not a byte with --exact", "[target.1]\noil = 1\nheavy_flak = 256\n", true, ":3:14: error: target.1.heavy_flak: 256 is no byte (0 to 255)"},
        {"too long with --exact", "[target.1]\noil = 1\nname = \"Schweinfurt Ost\"\n", true, ":3:8: error: target.1.name: \"Schweinfurt Ost\" is longer than the field's 10 characters"},
        {"CSV: unknown column", "target,oil,flak\n1,1,1\n", false, ":1:12: error: target has no field \"flak\""},
    };
    for (const Case& c : cases) {
        const Bytes before = sampleImage();
        const TempImage image(before);
        cli::ApplyArguments args;
        args.exact = c.exact;
        const CommandRun run = applyText(image, c.patch, args);
        EXPECT_EQ(run.status, 2) << c.name;
        EXPECT_TRUE(contains(run.err, c.message)) << c.name << ":\n" << run.err;
        // Besides the reason, the user is told that the image was left alone. The byte comparison
        // below checks that this is true.
        EXPECT_TRUE(contains(run.err, "voska-image: nothing is written to " + image.path())) << c.name;
        EXPECT_EQ(run.out, "") << c.name;
        EXPECT_EQ(image.read(), before) << c.name;
    }
}

TEST(Apply, DryRunSaysWhatWouldChangeAndWritesNothing) {
    const Bytes before = sampleImage();
    const TempImage image(before);
    cli::ApplyArguments dry;
    dry.dryRun = true;
    const CommandRun run = applyText(image, "[aircraft.3]\nspeed = 160\nload = 80\n[target.2]\nname = \"Regensbg\"\n", dry);
    EXPECT_EQ(run.status, 0) << run.err;
    // The listing has the form of a patch with the old value as a TOML comment, followed by a
    // summary in place of the usual count.
    EXPECT_EQ(run.out,
              "aircraft.3.speed = 160  # was 150\n"
              "target.2.name = \"Regensbg\"  # was \"Regensburg\"\n"
              "2 fields would change; nothing is written\n");
    EXPECT_EQ(image.read(), before);
}

TEST(Apply, ABaseTurnsFieldsChangedOnBothSidesIntoConflicts) {
    // The user's image has its own speed for aircraft 3; the mod, made from
    // the sample, changes that speed and the load.
    Bytes mine = sampleImage();
    // The image now holds 155, the base 150 and the patch 160. As all three differ, neither side
    // can be taken without losing the other's change.
    mine[AircraftKind.field("speed").offset(3)] = 155;
    const Bytes base = sampleImage();
    const TempImage image(mine);
    const TextFile baseDump(image, "base", dumpOf(base));
    cli::ApplyArguments args;
    args.base = baseDump.path();

    const CommandRun conflict = applyText(image, "[aircraft.3]\nspeed = 160\nload = 90\n", args);
    EXPECT_EQ(conflict.status, 2);
    EXPECT_TRUE(contains(conflict.err, ":2:9: conflict: aircraft.3.speed: the image holds 155, the base 150 and the "
                                       "patch 160"))
        << conflict.err;
    // The load does not conflict, yet it must not be written either: one conflict holds back the
    // whole patch.
    EXPECT_EQ(image.read(), mine);

    // The same change on both sides is none; an unchanged field takes the mod's.
    const CommandRun merged = applyText(image, "[aircraft.3]\nspeed = 155\nload = 90\n", args);
    EXPECT_EQ(merged.status, 0) << merged.err;
    EXPECT_EQ(merged.out, "1 field changed\n");
    EXPECT_EQ(image.read()[AircraftKind.field("load").offset(3)], 90);
    EXPECT_EQ(image.read()[AircraftKind.field("speed").offset(3)], 155);
}

TEST(Apply, AnImageThatCannotBeOpenedGetsTheEditorsReason) {
    const TempImage image(sampleImage());
    cli::ApplyArguments args;
    // The patch is valid and does exist, so the missing image is the only thing that can fail.
    const TextFile patch(image, "patch", "[aircraft.1]\nspeed = 1\n");
    args.patches = {patch.path()};
    args.image = image.missingPath();
    // The command is called directly because both paths are set by hand here, with the image path
    // naming no file.
    const CommandRun run = runCommand([&](cli::Output& io) { return cli::apply(args, io); });
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "voska-image: cannot open " + image.missingPath() + ": " + noSuchFileReason() + "\n");
}

TEST(Apply, AShortImageIsRefusedAndKeepsItsLength) {
    // 40000 bytes are 5121 fewer than the 45121 an image needs.
    const Bytes before(40000, 7);
    const TempImage image(before);
    const CommandRun run = applyText(image, "[target.1]\noil = 7\n[dates_and_weather]\nweather_6 = 0\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "voska-image: " + image.path() + " holds 40000 bytes; a scenario image holds at least 45121\n"
                       "voska-image: nothing is written to " + image.path() + "\n");
    // Comparing the whole contents covers the length too, which a write beyond the end would have
    // increased.
    EXPECT_TRUE(image.read() == before);
}

// The three-way rule of --base, each case an image, a base and a patch for
// one field (aircraft 3's fuel, which the editor stores 0 to 255, and its
// class, 0 to 8), and what is written or refused.
TEST(Apply, ABaseMergesByTheThreeWayRule) {
    // Keeps leaves the image's value, Writes stores the patch's, and Conflicts refuses the patch
    // unless a side is chosen.
    enum Outcome { Keeps, Writes, Conflicts };
    struct Case {
        std::string what;
        std::string field;
        int image;
        std::optional<int> base;  // nothing: the base does not name the field
        int patch;
        Outcome outcome;
    };
    // The patch wins only where the image still agrees with the base. Without a base value nobody
    // can tell which side changed, so a difference is a conflict. The class cases show that values
    // are clamped before they are compared: a patch of 12 becomes 8 and equals the base 8, so the
    // image keeps 5, and a base of 12 becomes 8 and equals the image, so the patch's 3 is written.
    const std::vector<Case> cases = {
        {"the patch repeats the base", "fuel", 230, 220, 220, Keeps},
        {"the patch repeats the image", "fuel", 230, 220, 230, Keeps},
        {"only the patch changed it", "fuel", 220, 220, 240, Writes},
        {"both changed it, differently", "fuel", 230, 220, 240, Conflicts},
        {"the base does not name it", "fuel", 230, std::nullopt, 240, Conflicts},
        {"the base does not name it, image and patch agree", "fuel", 230, std::nullopt, 230, Keeps},
        {"the patch repeats the base after clamping", "class", 5, 8, 12, Keeps},
        {"the image holds the base's value after clamping", "class", 8, 12, 3, Writes},
        {"the patch is clamped to the image's value", "class", 8, 2, 12, Keeps},
    };
    for (const Case& c : cases) {
        // Each case runs three times: 0 chooses no side, 1 sets --ours and 2 sets --theirs. The
        // choice must make a difference only to the conflicts.
        for (const int side : {0, 1, 2}) {
            cli::ApplyArguments choice;
            choice.ours = side == 1;
            choice.theirs = side == 2;
            const std::string name = c.what + (choice.ours ? " (--ours)" : choice.theirs ? " (--theirs)" : "");
            // The lookup result is used straight away, so the field name in a case must be one
            // that the aircraft table has.
            const Field& field = *findField(AircraftKind, c.field);
            const std::size_t offset = field.offset(3);
            Bytes before = sampleImage();
            // The byte is set directly in the image, so the starting value does not pass through
            // apply's own clamping.
            before[offset] = static_cast<std::uint8_t>(c.image);
            const TempImage image(before);
            // The base names the load always, and the field when the case says so.
            const TextFile base(image, "base",
                                "[aircraft.3]\nload = 80\n" +
                                    (c.base ? c.field + " = " + std::to_string(*c.base) + "\n" : std::string()));
            cli::ApplyArguments args = choice;
            args.base = base.path();
            // The load goes along in each patch as a change nobody disputes, from 80 in image and
            // base to 90. It shows that the rest of a patch is written when the field itself is
            // kept, and held back when a conflict is refused.
            const CommandRun run = applyText(image, "[aircraft.3]\n" + c.field + " = " + std::to_string(c.patch) +
                                                        "\nload = 90\n", args);
            Bytes expected = before;
            expected[AircraftKind.field("load").offset(3)] = 90;
            // A conflict takes the patch's value under --theirs alone. Under --ours the image's
            // value stays, and the run still succeeds.
            const bool takes = c.outcome == Writes || (c.outcome == Conflicts && choice.theirs);
            // What is stored is the clamped patch value, so the expectation has to be clamped in
            // the same way.
            if (takes) expected[offset] = static_cast<std::uint8_t>(field.range.clamp(c.patch));
            if (c.outcome == Conflicts && !choice.ours && !choice.theirs) {
                EXPECT_EQ(run.status, 2) << name;
                EXPECT_TRUE(contains(run.err, ": conflict: aircraft.3." + c.field + ": ")) << name << ": " << run.err;
                // The comparison is with the image before the run, so the undisputed load must be
                // missing too.
                EXPECT_TRUE(image.read() == before) << name;
                continue;
            }
            EXPECT_EQ(run.status, 0) << name << ": " << run.err;
            EXPECT_TRUE(image.read() == expected) << name;
            // Both sides are truth values: the error output mentions an option exactly when a
            // conflict was settled by it. Choosing a side where there is no conflict must not be
            // reported.
            EXPECT_EQ(contains(run.err, "--ours") || contains(run.err, "--theirs"), c.outcome == Conflicts)
                << name << ": " << run.err;
        }
    }
}

TEST(Apply, ConflictsAreAllListedAndResolvedAsAsked) {
    // The user's image changed aircraft 3's fuel and speed; the mod, from
    // the same base, changed them otherwise, and the load.
    Bytes mine = sampleImage();
    mine[AircraftKind.field("fuel").offset(3)] = 230;
    // Speed and fuel now differ from the base and also from the patch below, which gives two
    // conflicts; the load is left at the base's value.
    mine[AircraftKind.field("speed").offset(3)] = 155;
    const TempImage image(mine);
    const TextFile base(image, "base", dumpOf(sampleImage()));
    const std::string patch = "[aircraft.3]\nspeed = 160\nfuel = 240\nload = 90\n";
    cli::ApplyArguments args;
    args.base = base.path();
    const CommandRun refused = applyText(image, patch, args);
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(contains(refused.err, ":2:9: conflict: aircraft.3.speed: the image holds 155, the base 150 and the "
                                      "patch 160\n"))
        << refused.err;
    // The second conflict must be reported as well, so reading may not stop at the first.
    EXPECT_TRUE(contains(refused.err, ":3:8: conflict: aircraft.3.fuel: the image holds 230, the base 220 and the "
                                      "patch 240\n"))
        << refused.err;
    EXPECT_TRUE(image.read() == mine);

    // The same arguments are used again with the base still set, and the refused run left the
    // image unchanged, so both conflicts arise again and are now settled for the patch.
    args.theirs = true;
    const CommandRun theirs = applyText(image, patch, args);
    EXPECT_EQ(theirs.status, 0) << theirs.err;
    // The two settled conflicts and the undisputed load make three.
    EXPECT_EQ(theirs.out, "3 fields changed\n");
    EXPECT_TRUE(contains(theirs.err, ":3:8: warning: aircraft.3.fuel: the image holds 230, the base 220 and the patch "
                                     "240; the patch's 240 is taken (--theirs)\n"))
        << theirs.err;
    EXPECT_EQ(image.read()[AircraftKind.field("fuel").offset(3)], 240);
}
