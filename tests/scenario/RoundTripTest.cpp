// Dumps, diffs and CSV applied back: the fields come out as they went in,
// and no byte outside the fields ever changes.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "image/ImageFile.h"
#include "image/ImageModel.h"
#include "scenario/ScenarioHarness.h"
#include "support/WritableBytes.h"

using namespace voska;
using namespace voska::test;

namespace {

// For patches whose values must arrive as written. Without exact, applying clamps a number to its
// field's range, and a dump of random bytes would not come back the same.
cli::ApplyArguments exactly() {
    cli::ApplyArguments args;
    args.exact = true;
    return args;
}

// `diff` in this process, on two files.
CommandRun diffFiles(const std::string& from, const std::string& to) {
    // The first file is the old side: its values are the ones shown after "was" in the output.
    return runCommand([&](cli::Output& io) { return cli::diff({from, to}, io); });
}

}  // namespace

TEST(RoundTrip, ADumpAppliedExactlyToAnyImageGivesItTheSameFields) {
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        // The sample, then images of random bytes: values out of every range,
        // names without NULs, codes that mean nothing.
        const Bytes source = seed == 1 ? sampleImage() : patternedImage(ImageLength, seed);
        // The targets use the seeds 101 to 106 and the sources 2 to 6, so the two are never made
        // from the same seed and a patch that wrote nothing would be noticed.
        const Bytes before = patternedImage(ImageLength, seed + 100);
        const TempImage target(before);
        const std::string dump = dumpOf(source);
        const CommandRun run = applyText(target, dump, exactly());
        ASSERT_EQ(run.status, 0) << run.err;
        const Bytes after = target.read();
        EXPECT_EQ(dumpOf(after), dump) << "seed " << seed;
        EXPECT_EQ(forbiddenChange(before, after), std::nullopt) << "seed " << seed;
        // Applied again, it changes nothing.
        EXPECT_EQ(applyText(target, dump, exactly()).out, "0 fields changed\n");
    }
}

// Unlike the test above this applies without exact, so a sample value outside its range would be
// clamped and spoken of on standard error.
TEST(RoundTrip, TheSamplesDumpMakesEveryFieldOfAnyImageTheSamples) {
    const std::string dump = dumpOf(sampleImage());
    const Bytes before = patternedImage(ImageLength, 7);
    const TempImage target(before);
    const CommandRun run = applyText(target, dump);
    EXPECT_EQ(run.status, 0) << run.err;
    // Every sample value lies in its range: nothing is clamped.
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(dumpOf(target.read()), dump);
}

TEST(RoundTrip, TheDumpCommandWritesTheWholeScenarioToAFileOrItsOutput) {
    const Bytes bytes = patternedImage(ImageLength, 5);
    const TempImage image(bytes);
    cli::DumpArguments args;
    args.image = image.path();
    const CommandRun toOutput = runCommand([&](cli::Output& io) { return cli::dump(args, io); });
    EXPECT_EQ(toOutput.status, 0);
    EXPECT_EQ(toOutput.out, dumpOf(bytes));
    args.output = image.path() + ".toml";
    const CommandRun toFile = runCommand([&](cli::Output& io) { return cli::dump(args, io); });
    EXPECT_EQ(toFile.status, 0);
    // With an output file named, nothing goes to standard output.
    EXPECT_EQ(toFile.out, "");
    std::FILE* file = std::fopen(args.output->c_str(), "rb");
    // Has to stop the test here, since fread on a null file is undefined.
    ASSERT_NE(file, nullptr) << "no dump at " << *args.output << ": " << std::strerror(errno);
    // The buffer must be larger than the dump. The resize then cuts it to the bytes read; a dump
    // that did not fit would be cut short and fail the comparison.
    std::string text(200000, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), file));
    std::fclose(file);
    // Removed before the comparison, so a mismatch leaves no file behind.
    std::remove(args.output->c_str());
    EXPECT_EQ(text, dumpOf(bytes));
}

TEST(RoundTrip, DiffFromAToBTakesAToBAndDiffFromBToAUndoesIt) {
    const Bytes a = sampleImage();
    Bytes b = a;
    b[AircraftKind.field("speed").offset(3)] = 160;
    b[UsAirUnitKind.field("base").offset(7)] = 200;  // out of range
    // The length of 8 takes in the NUL after the seven letters, which ends the name; hex 81 is ü
    // in code page 437.
    putText(b, TargetKind.field("name").offset(9), std::string("Hamb\x81rg", 8));
    const TempImage imageA(a);
    const TempImage imageB(b);

    const CommandRun forward = diffFiles(imageA.path(), imageB.path());
    EXPECT_EQ(forward.status, 1);
    EXPECT_NE(forward.out.find("[aircraft.3]\nspeed = 160  # was 150\n"), std::string::npos) << forward.out;
    EXPECT_NE(forward.out.find("base = 200  # no base, was 1 (England)\n"), std::string::npos) << forward.out;
    EXPECT_NE(forward.out.find("name = \"Hamb\xC3\xBCrg\"  # was \"Hamburg\"\n"), std::string::npos) << forward.out;
    const CommandRun backward = diffFiles(imageB.path(), imageA.path());
    EXPECT_EQ(backward.status, 1);

    const TempImage work(a);
    // Has to be exact, because the base of 200 lies out of range and would be clamped, leaving the
    // image different from b.
    ASSERT_EQ(applyText(work, forward.out, exactly()).status, 0);
    EXPECT_EQ(dumpOf(work.read()), dumpOf(b));
    EXPECT_EQ(diffFiles(work.path(), imageB.path()).status, 0);
    // Starts from the image the forward diff has just turned into b, so the order of these two
    // steps matters.
    ASSERT_EQ(applyText(work, backward.out, exactly()).status, 0);
    EXPECT_EQ(dumpOf(work.read()), dumpOf(a));
    EXPECT_EQ(diffFiles(work.path(), imageA.path()).out, "");
}

TEST(RoundTrip, APartialDumpCountsOnlyForTheFieldsItNames) {
    const Bytes a = sampleImage();
    Bytes b = a;
    b[AircraftKind.field("speed").offset(3)] = 160;
    // A second difference that the partial dump does not name; the diff must keep silent about it.
    b[AircraftKind.field("load").offset(3)] = 1;
    const TempImage imageB(b);
    const TextFile partial(imageB, "part", "[aircraft.3]\nspeed = 150\n");
    const CommandRun run = diffFiles(partial.path(), imageB.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("speed = 160  # was 150\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("load"), std::string::npos) << run.out;
    // Two dumps that name no field in common do not differ.
    const TextFile other(imageB, "other", "[aircraft.3]\nload = 5\n");
    EXPECT_EQ(diffFiles(partial.path(), other.path()).status, 0);
}

TEST(RoundTrip, EveryKindAsCsvAppliesBack) {
    // Names with the separator, quotes, code page 437 letters and spaces
    // at their ends.
    Bytes source = sampleImage();
    // Lengths are given because a std::string made from a bare literal would stop at the NUL,
    // which has to be stored as the name's end: nine characters and the NUL make 10.
    putText(source, TargetKind.field("name").offset(1), std::string("St \"N\", \x82\0", 10));
    putText(source, TargetKind.field("name").offset(2), std::string(" a; b \0", 7));
    // An empty name. A bare empty cell names no field when CSV is read, so this comes back only if
    // it is written as a quoted empty cell.
    putText(source, AircraftKind.field("name").offset(4), std::string("\0", 1));
    const ScenarioValues values = valuesOf(source);
    for (const RecordKind* kind : ImageKinds) {
        // Each kind gets a fresh target, so its values can only come from its own CSV and not from
        // a kind applied earlier.
        const Bytes before = patternedImage(ImageLength, 3);
        const TempImage target(before);
        const std::string csv = writeCsv(values, *kind);
        const CommandRun run = applyText(target, csv, exactly());
        ASSERT_EQ(run.status, 0) << kind->key << "\n" << run.err;
        const ScenarioValues after = valuesOf(target.read());
        for (int record = 1; record <= kind->count; ++record) {
            for (const Field& field : kind->fields) {
                const std::size_t slot = slotOf(*kind, record, field);
                EXPECT_EQ(after.at(slot), values.at(slot)) << slotPath(slot);
            }
        }
        EXPECT_EQ(forbiddenChange(before, target.read()), std::nullopt) << kind->key;
    }
    const std::string targets = writeCsv(values, TargetKind);
    // Cut where the row of record 2 begins, which leaves the header and the row of record 1. Its
    // byte 82 is written as é in UTF-8.
    EXPECT_EQ(targets.substr(0, targets.find("\r\n2,")),
              "target,name,rail_overlord,ball_bearings,chemicals,oil,avgas,electric,steel,rubber,uboat,armament,"
              "aircraft,v_weapon,aircraft_slot_1,aircraft_slot_2,aircraft_slot_3,heavy_flak,light_flak\r\n"
              "1,\"St \"\"N\"\", \xC3\xA9\",237,0,19,0,0,0,0,0,19,0,0,0,17,0,0,36,16");
}

TEST(RoundTrip, AnImageInMemoryReadsAsImageFileReadsIt) {
    // Shorter images must agree as well, since fields may then be cut off or lie past the end; at
    // size 0 there is nothing to read for any field.
    for (const std::size_t size : {ImageLength, std::size_t{43610}, std::size_t{38260}, std::size_t{0}}) {
        const Bytes bytes = patternedImage(size, 11);
        const TempImage image(bytes);
        ImageFile file;
        file.open(image.path());
        MemoryImage memory(bytes);
        for (std::size_t slot = 0; slot < slotCount(); ++slot) {
            const FieldRef ref = refOf(slot);
            const StoredField stored = readStored(memory, ref);
            // Sought anew for each field, because readText stops at a NUL or runs on past the
            // field, so the position it leaves is not the next field's.
            file.seekTo(ref.offset());
            if (ref.field->isName()) {
                std::string name = file.readText();
                // A text that did not meet the end of the file was ended by a NUL. Ask before the
                // next read, as the code belongs to the last one.
                const bool ended = file.errorCode() != errorCodes::EndOfFile;
                if (name.size() > ref.field->width) name.resize(ref.field->width);
                ASSERT_EQ(std::get<std::string>(stored.value), name) << slotPath(slot) << " in " << size;
                // A name is whole when a NUL ends it or it fills its width. One that the image's
                // end cuts off earlier is not, though the letters found are still returned.
                ASSERT_EQ(stored.whole, ended || name.size() == ref.field->width) << slotPath(slot) << " in " << size;
            } else {
                const long long byte = file.readByte();
                // Compared even when the read failed: both ways must give the same number for a
                // byte past the end, and whole tells it from a stored one.
                ASSERT_EQ(std::get<long long>(stored.value), byte) << slotPath(slot) << " in " << size;
                ASSERT_EQ(stored.whole, file.errorCode() == errorCodes::Ok) << slotPath(slot) << " in " << size;
            }
        }
    }
}
