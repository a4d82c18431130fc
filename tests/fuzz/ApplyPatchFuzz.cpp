// Patches of any bytes applied to an image, through the program's own apply:
// nothing crashes, no byte outside the fields ever changes, a refused patch
// writes nothing at all, and a patch applied a second time changes nothing.
// A text with a [mod] table is a mod, put into the image in memory by the
// scenario's own plan: the same rules hold, its text written again reads
// back to the same fields, and a mod that found every field at its base
// comes out again leaving every byte as it was. The program's apply then
// takes the same mod into the file: a whole image ends as the plan left it
// in memory, and --base or --exact with a mod is refused. A violation
// aborts, so that libFuzzer keeps the input.
//
// The input: byte 0 chooses the run (the sample image, an image of seeded
// bytes, or a short one of either, by its two low bits; --exact by bit 2;
// the sample as --base by bit 3; conflicts resolved by bit 6, with --ours
// when bit 4 is set and --theirs when not), the rest is the patch. Seeds
// start with a digit (nothing resolved), or with I (the seeded image,
// --base --theirs) or Y (the seeded image, --base --ours), so that they
// stay readable.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "SampleImage.h"
#include "cli/Commands.h"
#include "image/MemoryImage.h"
#include "scenario/ImageValues.h"
#include "scenario/Mod.h"
#include "scenario/ModApply.h"
#include "scenario/ModWrite.h"
#include "scenario/TextForms.h"
#include "support/TempImage.h"
#include "support/WritableBytes.h"

using namespace voska;
using voska::test::Bytes;
using voska::test::ImageLength;

namespace {

// One folder per fuzzer process, in memory where there is such a folder:
// every run writes the image and the patch anew, and flushes.
std::filesystem::path scratchBase() {
    return ::access("/dev/shm", W_OK) == 0 ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
}

class Workspace {
public:
    Workspace() : dir_(test::makeTempFolder("voska-apply-fuzz-", scratchBase())) {
        const Bytes sample = makeSampleImage();
        MemoryImage image(sample);
        writeText(basePath(), writeDump(readAllValues(image), image.size()));
    }
    ~Workspace() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    std::string imagePath() const { return dir_ + "/VOSKA.IMG"; }
    std::string patchPath() const { return dir_ + "/patch"; }
    std::string basePath() const { return dir_ + "/base.toml"; }

    static void writeText(const std::string& path, std::string_view text) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out.flush()) {
            std::perror(path.c_str());
            std::abort();
        }
    }

private:
    std::string dir_;
};

Workspace& workspace() {
    static Workspace instance;
    return instance;
}

Bytes imageFor(std::uint8_t choice, std::size_t patchSize) {
    static const Bytes sample = makeSampleImage();
    static const Bytes seeded = voska::test::patternedImage(ImageLength, 77);
    const Bytes& whole = (choice & 1) != 0 ? seeded : sample;
    if ((choice & 2) == 0) return whole;
    // Short, cut somewhere in the tables by the patch's length.
    const std::size_t length = 37000 + (patchSize * 131) % (ImageLength - 37000);
    return Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
}

Bytes readImage(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int applyOnce(const cli::ApplyArguments& args, std::string& out) {
    std::ostringstream output;
    std::ostringstream errors;
    cli::Output io{output, errors};
    const int status = cli::apply(args, io);
    out = output.str();
    return status;
}

void fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

Bytes bytesOf(const MemoryImage& image) { return Bytes(image.bytes().begin(), image.bytes().end()); }

ModPlan runMod(const Mod& mod, MemoryImage& image, ModDirection direction, ConflictChoice choice) {
    const ModPlan plan = planMod(mod, image, direction, choice);
    if (!plan.accepted()) return plan;
    for (const Change& change : plan.changes) {
        const FieldRef ref = refOf(change.slot);
        writeField(image, *ref.field, ref.record, change.to);
    }
    return plan;
}

// The image as the plan leaves it in memory: changed when it accepts, as
// it was when it refuses.
Bytes checkMod(const Mod& mod, const Bytes& before, std::uint8_t choice) {
    const ScenarioValues none;
    const ModRead again = readMod(writeMod(mod, none, none));
    if (!again.errors.empty()) fail("a mod written again is refused", again.errors[0].message);
    if (again.mod.fields.size() != mod.fields.size()) fail("a mod written again", "lost fields");
    for (std::size_t i = 0; i < mod.fields.size(); ++i) {
        if (again.mod.fields[i].value != mod.fields[i].value || again.mod.fields[i].base != mod.fields[i].base) {
            fail("a mod written again reads otherwise", slotPath(mod.fields[i].slot));
        }
    }
    const ConflictChoice resolve = (choice & 64) == 0   ? ConflictChoice::Refuse
                                   : (choice & 16) != 0 ? ConflictChoice::Ours
                                                        : ConflictChoice::Theirs;
    MemoryImage image(before);
    const ModPlan plan = runMod(mod, image, ModDirection::Apply, resolve);
    const Bytes after = bytesOf(image);
    if (const auto change = voska::test::forbiddenChange(before, after)) fail("a mod outside the fields", *change);
    if (!plan.accepted()) {
        if (after != before) fail("a refused mod wrote", std::to_string(plan.changes.size()));
        return after;
    }
    if (!runMod(mod, image, ModDirection::Apply, resolve).changes.empty()) fail("a second apply of a mod", "changed");
    // Every field taken from its base: taking the mod out restores it all.
    const bool wholeImage = (choice & 2) == 0;
    if (wholeImage && plan.count(FieldMerge::Take) + plan.count(FieldMerge::Unchanged) == plan.steps.size()) {
        const ModPlan out = runMod(mod, image, ModDirection::Unapply, ConflictChoice::Refuse);
        if (!out.accepted() || bytesOf(image) != before) fail("a mod taken out", "left bytes changed");
    }
    return after;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t choice = data[0];
    const std::string_view patch(reinterpret_cast<const char*>(data + 1), size - 1);
    Workspace& w = workspace();
    const Bytes before = imageFor(choice, patch.size());
    const PatchOrMod read = readPatchOrMod(patch);
    const bool isMod = read.isMod;
    std::optional<Bytes> planned;
    if (isMod && read.mod.errors.empty()) planned = checkMod(read.mod.mod, before, choice);
    Workspace::writeText(w.imagePath(), std::string_view(reinterpret_cast<const char*>(before.data()), before.size()));
    Workspace::writeText(w.patchPath(), patch);

    cli::ApplyArguments args;
    args.patches = {w.patchPath()};
    args.image = w.imagePath();
    args.exact = (choice & 4) != 0;
    if ((choice & 8) != 0) args.base = w.basePath();
    // A mod resolves its conflicts without --base.
    if ((choice & 64) != 0 && (args.base || isMod)) {
        args.ours = (choice & 16) != 0;
        args.theirs = !args.ours;
    }
    std::string out;
    const int status = applyOnce(args, out);

    const Bytes after = readImage(w.imagePath());
    if (const auto change = voska::test::forbiddenChange(before, after)) fail("outside the fields", *change);
    if (status != 0 && after != before) fail("a refused patch wrote", std::to_string(status));
    if (isMod && (args.base || args.exact) && status != 2) fail("--base or --exact with a mod", "not refused");
    // The program refuses a short image, which the plan in memory takes.
    if (planned && !args.base && !args.exact && (choice & 2) == 0 && after != *planned) {
        fail("the program's apply of a mod", "differs from its plan in memory");
    }
    // A mod made on another image says so before the count.
    if (status == 0 && applyOnce(args, out) != 0) fail("a second apply was refused", out);
    if (status == 0 && !(isMod ? out.ends_with("\n0 fields changed\n") || out == "0 fields changed\n"
                               : out == "0 fields changed\n")) {
        fail("a second apply changed fields", out);
    }
    return 0;
}
