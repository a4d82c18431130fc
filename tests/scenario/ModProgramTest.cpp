// apply, unapply and status with mods, as processes on real files: the
// per-field rules as tables of cases, several mods folded all or nothing,
// the usage errors, and every byte of each image compared before and after.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "image/FieldAccess.h"
#include "image/ImageModel.h"
#include "scenario/ImageToolRun.h"
#include "scenario/ModWrite.h"
#include "scenario/ScenarioHarness.h"
#include "support/LockHolder.h"
#include "support/WorkFolder.h"

using namespace voska;
using namespace voska::test;

namespace {

// Speed and Fuel belong to the same aircraft, so a test can let two mods clash on one field and
// agree or stay apart on the other. The sample holds 150 as this speed.
const std::size_t Speed = slotOf(AircraftKind, 3, AircraftKind.field("speed"));
const std::size_t Fuel = slotOf(AircraftKind, 3, AircraftKind.field("fuel"));
const std::size_t Name = slotOf(TargetKind, 5, TargetKind.field("name"));

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A target name's whole field: its bytes, then NULs to its width of 10.
FieldValue name10(std::string_view bytes) {
    std::string name(bytes);
    // Pads a short name and would cut a longer one: "Kiel" becomes its 4 bytes and 6 NULs.
    // Comparisons are over the whole field, so the padding counts.
    name.resize(10, '\0');
    return name;
}

// The image with the fields set exactly (a name's every byte).
using Values = std::vector<std::pair<std::size_t, FieldValue>>;
// Takes the image by value and returns the changed copy, so calls can be nested and the caller's
// string stays as it was. With no values it gives back the same bytes, which is how the tables
// below say that nothing was written.
std::string with(std::string image, const Values& values) {
    MemoryImage bytes(std::move(image));
    for (const auto& [slot, value] : values) {
        // A slot numbers one field of one record across the image; refOf turns it back into the
        // field and record that writeField needs.
        const FieldRef ref = refOf(slot);
        writeField(bytes, *ref.field, ref.record, value);
    }
    return bytes.bytes();
}

// A mod from the sample image to the sample image with these values.
std::string modText(const Values& values, const std::string& name, const std::string& base = sampleText()) {
    // The "1" is the version, which is why messages name these mods as "A" 1. The mod's base
    // values come from the base argument, so passing another image here is how a test builds a
    // chain or a conflict.
    return makeMod(base, with(base, values), {name, "1", "", "", "", ""}).text;
}

// The count keeps the bytes after the first NUL. All 10 bytes are given, so name10 adds no
// padding.
const FieldValue NewName = name10(std::string("Ab\0\x01xyz\0\0q", 10));

// A: aircraft 3's speed 150 to 160, target 5's name to bytes after a NUL.
const Values ModA = {{Speed, 160LL}, {Name, NewName}};

}  // namespace

// The name is at its base in each case, so the speed alone decides the outcome: 150 is the mod's
// base, 160 its value, and 155 neither of them.
TEST(ModApplyProgram, EachFieldMeetsTheImageByTheRule) {
    struct Case {
        const char* about;
        long long speed;  // what the image holds before
        std::vector<std::string> options;
        int status;
        // Relative to the image before the run. With the speed at 160 already, the name is the one
        // field listed, and with an empty list the file must equal what was there before.
        Values after;  // the image's fields after, beyond those before
    };
    const std::vector<Case> cases = {
        {"at its base: takes the mod's value", 150, {}, 0, ModA},
        {"at the mod's value already: nothing to do", 160, {}, 0, {{Name, NewName}}},
        {"a third value: a conflict, nothing written", 155, {}, 2, {}},
        {"a conflict kept with --ours, the rest taken", 155, {"--ours"}, 0, {{Name, NewName}}},
        {"a conflict taken with --theirs", 155, {"--theirs"}, 0, ModA},
    };
    for (const Case& c : cases) {
        // A new folder for each case, since an accepted run rewrites the image.
        const WorkFolder folder;
        const std::string before = with(sampleText(), {{Speed, c.speed}});
        folder.write("VOSKA.IMG", before);
        folder.write("a.toml", modText(ModA, "A"));
        std::vector<std::string> args = {"apply", folder.at("a.toml"), folder.at("VOSKA.IMG")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const ProgramResult run = runVoskaImage(args);
        EXPECT_EQ(run.status, c.status) << c.about << ": " << run.err;
        // Compares the complete image, so a stray write to another field or outside the fields
        // would fail too.
        EXPECT_TRUE(folder.read("VOSKA.IMG") == with(before, c.after)) << c.about;
        if (c.status == 2) {
            // 16:19 is the line and column of the speed's entry in the generated a.toml. A change
            // in the layout of the text that makeMod writes moves these numbers.
            EXPECT_TRUE(contains(run.err, "a.toml:16:19: conflict: aircraft.3.speed: the image holds 155, the mod's "
                                          "base 150 and its value 160\n"))
                << c.about << ": " << run.err;
            EXPECT_TRUE(contains(run.err, "nothing is written to " + folder.at("VOSKA.IMG"))) << run.err;
        }
    }
}

// The mirror of the rule for apply: here the mod's value 160 is the expected start and its base
// 150 the goal, while 155 is again a conflict.
TEST(ModApplyProgram, UnapplyPutsBackEachFieldStillAtTheModsValue) {
    struct Case {
        const char* about;
        long long speed;
        std::vector<std::string> options;
        int status;
        Values after;
    };
    const std::vector<Case> cases = {
        {"at the mod's value: back to its base", 160, {}, 0, {{Speed, 150LL}, {Name, name10("Kiel")}}},
        {"at its base already: left", 150, {}, 0, {{Name, name10("Kiel")}}},
        {"changed since: a conflict, nothing written", 155, {}, 2, {}},
        {"a conflict kept with --ours", 155, {"--ours"}, 0, {{Name, name10("Kiel")}}},
        {"the base restored with --theirs", 155, {"--theirs"}, 0, {{Speed, 150LL}, {Name, name10("Kiel")}}},
    };
    // A short name as the base, in place of the sample's ten-letter one: taking the mod out has to
    // bring back "Kiel" with its 6 NULs and leave no bytes of the longer name behind it.
    const std::string base = with(sampleText(), {{Name, name10("Kiel")}});
    for (const Case& c : cases) {
        const WorkFolder folder;
        // The name holds the mod's value in each case, so it can always be restored and the speed
        // alone can conflict.
        const std::string before = with(with(base, {{Name, NewName}}), {{Speed, c.speed}});
        folder.write("VOSKA.IMG", before);
        // Made on the base with "Kiel", not on the sample, or the mod would carry another name to
        // go back to.
        folder.write("a.toml", modText(ModA, "A", base));
        std::vector<std::string> args = {"unapply", folder.at("a.toml"), folder.at("VOSKA.IMG")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const ProgramResult run = runVoskaImage(args);
        EXPECT_EQ(run.status, c.status) << c.about << ": " << run.err;
        EXPECT_TRUE(folder.read("VOSKA.IMG") == with(before, c.after)) << c.about;
        if (c.status == 2) {
            // The value comes before the base here, the other way round from apply's message: the
            // first number is what the command expected to find.
            EXPECT_TRUE(contains(run.err, "conflict: aircraft.3.speed: the image holds 155, the mod's value 160 and "
                                          "its base 150\n"))
                << run.err;
        }
    }
}

TEST(ModApplyProgram, AppliedAndTakenOutEveryByteIsAsItWas) {
    // Every field of the image changed, names to bytes after their NULs
    // and numbers far outside the editors' ranges, on a base whose bytes
    // outside the fields are no zeros; the mod made, applied and taken out
    // by the program.
    const WorkFolder folder;
    // 100 bytes longer than a scenario image, so bytes after the end of the image must come
    // through the round trip as well.
    const Bytes pattern = patternedImage(static_cast<std::size_t>(ImageSize) + 100, 5);
    const std::string base(pattern.begin(), pattern.end());
    Values all;
    for (std::size_t slot = 0; slot < slotCount(); ++slot) {
        const Field& field = *refOf(slot).field;
        if (field.isName()) {
            std::string name(field.width, '\0');
            // The third byte is a NUL with other bytes after it. For slot 4 the name starts 5, 6,
            // 0, 8, so a name cut at its first NUL would not match the modded image.
            for (std::size_t i = 0; i < name.size(); ++i) name[i] = i == 2 ? '\0' : static_cast<char>(slot + i + 1);
            all.push_back({slot, name});
        } else {
            // Spreads the numbers over the full range of a byte: slot 0 gets 11, and slot 7 gets
            // 270 % 256 = 14.
            all.push_back({slot, static_cast<long long>((slot * 37 + 11) % 256)});
        }
    }
    const std::string modded = with(base, all);
    folder.write("BASE.IMG", base);
    folder.write("MODDED.IMG", modded);
    // A third file for the program to change, so the two images the mod is made from stay as they
    // are.
    folder.write("VOSKA.IMG", base);
    const ProgramResult made = runVoskaImage({"mod", folder.at("BASE.IMG"), folder.at("MODDED.IMG"), "--name",
                                              "everything", "-o", folder.at("all.toml")});
    // Each step works on the result of the one before, so a failed command ends the test here and
    // below.
    ASSERT_EQ(made.status, 0) << made.err;
    const ProgramResult applied = runVoskaImage({"apply", folder.at("all.toml"), folder.at("VOSKA.IMG")});
    ASSERT_EQ(applied.status, 0) << applied.err;
    EXPECT_EQ(applied.err, "");
    EXPECT_TRUE(folder.read("VOSKA.IMG") == modded);
    const ProgramResult status = runVoskaImage({"status", folder.at("all.toml"), folder.at("VOSKA.IMG")});
    EXPECT_EQ(status.status, 0) << status.err;
    // No version was given when the mod was made, so none stands between the name and the path.
    EXPECT_EQ(status.out, "\"everything\" (" + folder.at("all.toml") + "): applied\n");
    const ProgramResult out = runVoskaImage({"unapply", folder.at("all.toml"), folder.at("VOSKA.IMG")});
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_TRUE(folder.read("VOSKA.IMG") == base);
    // Both runs report the same text, as taking the mod out changes as many fields as putting it
    // in.
    EXPECT_EQ(applied.out, out.out);
}

TEST(ModApplyProgram, SeveralModsFoldInOrderAllOrNothing) {
    const std::string afterA = with(sampleText(), ModA);
    struct Case {
        const char* about;
        std::string second;  // B's text
        std::vector<std::string> options;
        int status;
        // A whole image here, not a list of fields, because the outcome can be the sample itself,
        // or the sample with one or both mods in it.
        std::string after;
        std::string collision;  // a line of the table on standard error, when any
    };
    // In the chain, A takes the speed from 150 to 160 and B, whose base is 160, from 160 to 170.
    // Made on the sample instead, B goes from 150 to 170 and collides with A's 160. The table row
    // then reads A's value 160, B's value 170 and the image's 150. In the last case B expects a
    // fuel of 1, which the image does not hold, and A must not be written either.
    const std::vector<Case> cases = {
        {"made on top of A: a chain, B's value stands", modText({{Speed, 170LL}, {Fuel, 99LL}}, "B", afterA), {}, 0,
         with(afterA, {{Speed, 170LL}, {Fuel, 99LL}}), ""},
        {"the same value as A: no collision", modText({{Speed, 160LL}, {Fuel, 99LL}}, "B"), {}, 0,
         with(afterA, {{Fuel, 99LL}}), ""},
        {"another value over the same base: a collision, nothing written",
         modText({{Speed, 170LL}, {Fuel, 99LL}}, "B"), {}, 2, sampleText(), "aircraft.3.speed  160     170     150\n"},
        {"a collision the later mod wins", modText({{Speed, 170LL}, {Fuel, 99LL}}, "B"), {"--later-wins"}, 0,
         with(afterA, {{Speed, 170LL}, {Fuel, 99LL}}), "aircraft.3.speed  160     170     150\n"},
        {"a conflict of the second with the image: nothing of the first written either",
         modText({{Fuel, 99LL}}, "B", with(sampleText(), {{Fuel, 1LL}})), {}, 2, sampleText(), ""},
    };
    for (const Case& c : cases) {
        const WorkFolder folder;
        folder.write("VOSKA.IMG", sampleText());
        folder.write("a.toml", modText(ModA, "A"));
        folder.write("b.toml", c.second);
        // Bare names, resolved in the folder the program is run in. The collision table uses the
        // names as column headings, so full paths would change the spacing that is compared below.
        std::vector<std::string> args = {"apply", "a.toml", "b.toml", "VOSKA.IMG"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const ProgramResult run = runVoskaImageIn(folder.path(), args);
        EXPECT_EQ(run.status, c.status) << c.about << ": " << run.err;
        EXPECT_TRUE(folder.read("VOSKA.IMG") == c.after) << c.about;
        if (!c.collision.empty()) {
            // The newline in front makes sure the heading starts a line, and the row must follow
            // it directly.
            EXPECT_TRUE(contains(run.err, "\nfield             a.toml  b.toml  VOSKA.IMG\n" + c.collision))
                << c.about << ":\n" << run.err;
        } else {
            EXPECT_FALSE(contains(run.err, "different values")) << c.about << ":\n" << run.err;
        }
        // Each applied was made on the image, or on it with A in it: nothing
        // to say of their bases.
        EXPECT_TRUE(c.status != 0 || !contains(run.out, "was made on another image")) << c.about << ":\n" << run.out;
    }
}

// One plan with three kinds of line: the speed, where B's 170 wins over A's 160; the fuel, which
// the image already holds at 99; and the name, which A alone sets.
TEST(ModApplyProgram, ADryRunPrintsTheWholePlanAndWritesNothing) {
    const WorkFolder folder;
    const std::string before = with(sampleText(), {{Fuel, 99LL}});
    folder.write("VOSKA.IMG", before);
    folder.write("a.toml", modText(ModA, "A"));
    folder.write("b.toml", modText({{Fuel, 99LL}, {Speed, 170LL}}, "B"));
    const ProgramResult run = runVoskaImage(
        {"apply", "-n", "--later-wins", folder.at("a.toml"), folder.at("b.toml"), folder.at("VOSKA.IMG")});
    EXPECT_EQ(run.status, 0) << run.err;
    // Each line of the plan ends with the file whose value stands, so these endings also prove
    // which mod won the field.
    const std::string a = " (" + folder.at("a.toml") + ")\n";
    const std::string b = " (" + folder.at("b.toml") + ")\n";
    EXPECT_TRUE(contains(run.out, "aircraft.3.speed = 170  # was 150" + b)) << run.out;
    EXPECT_TRUE(contains(run.out, "aircraft.3.fuel = 99  # already" + b)) << run.out;
    EXPECT_TRUE(contains(run.out, "target.5.name = \"Ab\\u0000☺xyz\\u0000\\u0000q\"  # was \"Wilhelmsh.\"" + a))
        << run.out;
    // Three fields are in the plan but two are counted, since the fuel would not change.
    EXPECT_TRUE(run.out.ends_with("2 fields would change; nothing is written\n")) << run.out;
    EXPECT_TRUE(folder.read("VOSKA.IMG") == before);
}

TEST(ModApplyProgram, AModMadeOnAnotherImageSaysSoAndStillApplies) {
    const WorkFolder folder;
    // One changed speed makes this another image by its hash. The 155 is also a conflict for A,
    // hence --theirs below, and the name is the one field of two still at its base.
    const std::string other = with(sampleText(), {{Speed, 155LL}});
    folder.write("VOSKA.IMG", other);
    folder.write("a.toml", modText(ModA, "A"));
    const ProgramResult run = runVoskaImage({"apply", "--theirs", folder.at("a.toml"), folder.at("VOSKA.IMG")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "\"A\" 1 (" + folder.at("a.toml") + ") was made on another image than " +
                                      folder.at("VOSKA.IMG") + " (its base's SHA-256 "))
        << run.out;
    EXPECT_TRUE(contains(run.out, "): 1 of its 2 fields found their base value\n")) << run.out;
    // The note about the base is information, not a refusal: both of A's fields are set.
    EXPECT_TRUE(folder.read("VOSKA.IMG") == with(other, ModA));
    // On its own base it says nothing of the kind.
    folder.write("SPARE.IMG", sampleText());
    const ProgramResult same = runVoskaImage({"apply", folder.at("a.toml"), folder.at("SPARE.IMG")});
    // Compared in full, not searched, so any note about the base would fail here.
    EXPECT_EQ(same.out, "2 fields changed\n");
}

// The exit status is 0 when the image holds all the mods asked about and 1 when one is missing or
// partly there. Errors use 2, as the usage cases below show.
TEST(ModApplyProgram, StatusSaysOfEachModWhetherTheImageHoldsIt) {
    const std::string afterA = with(sampleText(), ModA);
    const std::string afterB = with(afterA, {{Speed, 170LL}});
    struct Case {
        const char* about;
        std::string image;
        int status;
        std::string out;  // with A and B for the mods' files
    };
    // With both applied the speed is 170, not A's 160. B's base is 160, so B explains the change
    // and A still counts as applied. At 155 no given mod explains it, and A is partly applied.
    const std::vector<Case> cases = {
        {"neither", sampleText(), 1,
         "\"A\" 1 (A): not applied: none of its 2 fields holds its value\n"
         "\"B\" 1 (B): not applied: its field does not hold its value\n"},
        {"A alone", afterA, 1, "\"A\" 1 (A): applied\n\"B\" 1 (B): not applied: its field does not hold its value\n"},
        {"both: B made on top of A carries A's speed on", afterB, 0,
         "\"A\" 1 (A): applied (1 field changed since by a later mod made on top of it)\n\"B\" 1 (B): applied\n"},
        {"A in part", with(afterA, {{Speed, 155LL}}), 1,
         "\"A\" 1 (A): partly applied: 1 of its 2 fields differs\n"
         "  aircraft.3.speed holds 155: neither the mod's value 160 nor its base 150\n"
         "\"B\" 1 (B): not applied: its field does not hold its value\n"},
        {"A in part, a field at its base", with(sampleText(), {{Name, NewName}}), 1,
         "\"A\" 1 (A): partly applied: 1 of its 2 fields differs\n"
         "  aircraft.3.speed holds its base value 150; the mod sets 160\n"
         "\"B\" 1 (B): not applied: its field does not hold its value\n"},
    };
    for (const Case& c : cases) {
        const WorkFolder folder;
        folder.write("VOSKA.IMG", c.image);
        folder.write("a.toml", modText(ModA, "A"));
        // Made on the image with A in it, so B's base for the speed is A's value 160.
        folder.write("b.toml", modText({{Speed, 170LL}}, "B", afterA));
        const ProgramResult run =
            runVoskaImage({"status", folder.at("a.toml"), folder.at("b.toml"), folder.at("VOSKA.IMG")});
        EXPECT_EQ(run.status, c.status) << c.about << ": " << run.err;
        std::string expected = c.out;
        for (const auto& [mark, file] : {std::pair{"(A)", "a.toml"}, std::pair{"(B)", "b.toml"}}) {
            // The paths are not known until the folder exists, so the table holds marks. 3 is the
            // length of a mark such as "(A)", and each stands once in the text.
            expected.replace(expected.find(mark), 3, "(" + folder.at(file) + ")");
        }
        EXPECT_EQ(run.out, expected) << c.about;
        // Status may read the image but must leave it unchanged, whatever it reports.
        EXPECT_TRUE(folder.read("VOSKA.IMG") == c.image) << c.about;
    }
}

TEST(ModApplyProgram, WhatTheRulesCannotTakeIsAUsageErrorAndTouchesNothing) {
    const WorkFolder folder;
    folder.write("VOSKA.IMG", sampleText());
    folder.write("SPARE.IMG", sampleText());
    folder.write("a.toml", modText(ModA, "A"));
    folder.write("patch.toml", "[aircraft.3]\nspeed = 160\n");
    // Sets another field than patch.toml does, so the two do not disagree: what is refused is
    // giving two patches at once.
    folder.write("other.toml", "[aircraft.3]\nfuel = 160\n");
    const std::string image = folder.at("VOSKA.IMG");
    const std::string mod = folder.at("a.toml");
    const std::string patch = folder.at("patch.toml");
    // More mods than a command takes, and the image.
    const auto many = [&](const std::string& command) {
        // Of 103 entries the first becomes the command and the last the image, which leaves 101
        // mods, one more than the limit of 100.
        std::vector<std::string> args(103, mod);
        args.front() = command;
        args.back() = image;
        return args;
    };
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Each message is a part of the expected text. An empty one marks the single command here that
    // has to succeed.
    const std::vector<Case> cases = {
        {{"apply", "--base", folder.at("SPARE.IMG"), mod, image}, "--base is for patches"},
        {{"apply", "--exact", mod, image}, "--exact is for patches"},
        {{"apply", mod, patch, image}, "is a patch, not a mod: apply takes several mods at once, or one patch"},
        {{"apply", patch, folder.at("other.toml"), image}, "is a patch, not a mod"},
        {{"apply", folder.at("SPARE.IMG"), mod, image}, "is an image, not a mod"},
        {{"apply", "--later-wins", patch, image}, "--later-wins decides between mods"},
        {{"apply", "--ours", patch, image}, "--ours resolves conflicts, which a patch meets only with --base"},
        {{"apply", mod, image, "-o", "-"}, "it cannot be standard output"},
        {{"apply", mod, image, "-o", image}, "is the same file as the input"},
        {{"apply", mod, image, "-o", mod}, "is the same file as the input"},
        {{"apply", "-n", mod, image, "-o", folder.at("NEW.IMG")}, "excludes"},
        {{"apply", mod, mod, image}, ""},  // the same mod twice agrees with itself: fine
        {{"unapply", patch, image}, "is a patch, not a mod"},
        {{"unapply", mod, image, "-o", mod}, "is the same file as the input"},
        {{"status", folder.at("SPARE.IMG"), image}, "is an image, not a mod"},
        {{"status", mod, mod}, "is text (a dump, a patch or a CSV), not a scenario image"},
        {{"status", image}, "IMAGE is required"},
        {{"apply", "--ours", "--theirs", mod, image}, "excludes"},
        {many("apply"), "101 files where mods go; a command takes at most 100"},
        {many("status"), "101 files where mods go; a command takes at most 100"},
    };
    for (const Case& c : cases) {
        const ProgramResult run = runVoskaImage(c.args);
        if (c.message.empty()) {
            EXPECT_EQ(run.status, 0) << run.err;
            // That command wrote the mod into the image. The sample is put back because the cases
            // after it share the file and compare it with the sample.
            folder.write("VOSKA.IMG", sampleText());
            continue;
        }
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_TRUE(contains(run.err, c.message)) << c.message << ":\n" << run.err;
        EXPECT_TRUE(folder.read("VOSKA.IMG") == sampleText()) << c.message;
        // Guards the case that gives both -n and -o: the copy it names must not appear.
        EXPECT_FALSE(folder.exists("NEW.IMG")) << c.message;
    }
}

TEST(ModApplyProgram, ApplyAndUnapplyHoldTheLockAndADryRunTakesNone) {
    const WorkFolder folder;
    folder.write("VOSKA.IMG", sampleText());
    folder.write("a.toml", modText(ModA, "A"));
    // Held until the end of the test, so the refused commands, the dry runs and the copy all meet
    // a locked image.
    const LockHolder other(folder.at("VOSKA.IMG"));
    // Without the lock the refusals below would prove nothing, so the test stops if it was not
    // obtained.
    ASSERT_TRUE(other.holds());
    for (const std::string command : {"apply", "unapply"}) {
        const ProgramResult run = runVoskaImage({command, folder.at("a.toml"), folder.at("VOSKA.IMG")});
        EXPECT_EQ(run.status, 2) << command;
        EXPECT_EQ(run.err, "voska-image: " + folder.at("VOSKA.IMG") +
                               " is being changed by another program; nothing is written\n");
        // The image is the plain sample, so for unapply both fields are at their base already and
        // the plan is accepted with nothing to do.
        const ProgramResult dry = runVoskaImage({command, "-n", folder.at("a.toml"), folder.at("VOSKA.IMG")});
        EXPECT_EQ(dry.status, 0) << dry.err;
    }
    // Nor does a copy: the image is only read.
    const ProgramResult copy =
        runVoskaImage({"apply", folder.at("a.toml"), folder.at("VOSKA.IMG"), "-o", folder.at("NEW.IMG")});
    EXPECT_EQ(copy.status, 0) << copy.err;
    // After two refusals, two dry runs and a copy written to another file, the locked image still
    // holds the sample.
    EXPECT_TRUE(folder.read("VOSKA.IMG") == sampleText());
}
