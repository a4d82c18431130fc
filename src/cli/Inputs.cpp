/*
 * Reads the files named on a command line and works out what they hold: a patch, a mod, an image
 * or the values of fields. Bytes come in through readFile, up to a limit its caller picks, and the
 * loaders then tell the kind of file from its content. readFile and readText say nothing
 * themselves and leave the reason in `failure`; the loaders write it to io.err and return an empty
 * optional, so their callers need only pass the failure on.
 */
#include "cli/Inputs.h"

#include <ostream>

#include "cli/Diagnostics.h"
#include "cli/FileNames.h"
#include "cli/SystemIo.h"
#include "image/ImageBytes.h"
#include "image/ImageModel.h"
#include "image/MemoryImage.h"
#include "scenario/ImagePatch.h"
#include "scenario/ImageValues.h"
#include "scenario/TextOrImage.h"

namespace voska::cli {

// `cut` is no failure here: whether a part of the file is enough depends on its use, so each
// caller must look at it.
FileBytes readFile(const std::string& name, std::size_t limit) {
    Received got = name == StandardStream ? readStandardInput(limit) : readNamedFile(name, limit);
    FileBytes file{std::move(got.bytes), got.cut, std::nullopt};
    if (got.error != 0) file.failure = reasonOf(got.error);
    return file;
}

FileBytes readText(const std::string& name) {
    FileBytes file = readFile(name, TextLimit);
    // A read error keeps its own reason; the length is blamed only when the read itself went well.
    if (file.cut && !file.failure) file.failure = textTooLong();
    return file;
}

std::string textTooLong() {
    // The shift turns bytes back into KiB: 1280 << 10 is 1310720 bytes, told as 1280 KiB.
    return "longer than " + std::to_string(TextLimit >> 10) + " KiB, the most voska-image reads as a text";
}

// A notice, not a refusal: the loaders here ignore the result and go on with the short image.
bool noteShortImage(const std::string& name, std::size_t size, Output& io) {
    if (size >= static_cast<std::size_t>(ImageSize)) return true;
    io.err << "voska-image: " << shownName(name) << " holds " << size << " bytes; a scenario image holds at least "
           << ImageSize << ": the fields past its end read as 0\n";
    return false;
}

// Used where a short image ends the work, so it says nothing of fields read as 0; returning is
// left to the caller.
void sayShortImage(const std::string& name, long long size, Output& io) {
    io.err << "voska-image: " << shownName(name) << " holds " << size << " bytes; a scenario image holds at least "
           << ImageSize << '\n';
}

void sayTextNotImage(const std::string& name, Output& io) {
    io.err << "voska-image: " << shownName(name) << " is text (a dump, a patch or a CSV), not a scenario image\n";
}

// `why` follows the sentence directly and must bring its own punctuation, as ": it is not copied"
// does.
void sayTooLongForImage(const std::string& name, Output& io, std::string_view why) {
    io.err << "voska-image: " << shownName(name) << " is longer than " << (WholeImageLimit >> 10)
           << " KiB, which no scenario image is" << why << '\n';
}

std::optional<LoadedChange> loadChange(const std::string& name, Output& io) {
    const FileBytes file = readText(name);
    if (file.failure) {
        io.err << "voska-image: cannot read " << shownName(name) << ": " << *file.failure << '\n';
        return std::nullopt;
    }
    LoadedChange change;
    // Asked before any parsing, so that an image's bytes are not reported as a text full of
    // errors.
    if (isImageGivenAsPatch(file.bytes)) {
        change.kind = LoadedChange::Kind::Image;
        change.patch = imagePatch(file.bytes);
        return change;
    }
    PatchOrMod read = readPatchOrMod(file.bytes);
    // Only the half that isMod picks was filled from the text, so errors, their overflow count and
    // the result must all come from that same half.
    const std::vector<Diagnostic>& errors = read.isMod ? read.mod.errors : read.patch.errors;
    if (!errors.empty()) {
        reportDiagnostics(io, name, errors, "error", read.isMod ? read.mod.moreErrors : read.patch.moreErrors);
        return std::nullopt;
    }
    if (read.isMod) {
        change.kind = LoadedChange::Kind::Mod;
        change.mod = std::move(read.mod.mod);
    } else {
        // The kind needs no setting, since Patch is its default.
        change.patch = std::move(read.patch.patch);
    }
    return change;
}

std::optional<Mod> loadMod(const std::string& name, Output& io) {
    std::optional<LoadedChange> change = loadChange(name, io);
    // loadChange has already said why, so a second message would only repeat it.
    if (!change) return std::nullopt;
    if (change->kind == LoadedChange::Kind::Mod) return std::move(change->mod);
    io.err << "voska-image: " << shownName(name) << " is "
           << (change->kind == LoadedChange::Kind::Image ? "an image" : "a patch")
           << ", not a mod: a mod begins with a [mod] table and gives each field its base value\n";
    return std::nullopt;
}

bool fewEnoughMods(std::size_t count, Output& io) {
    // The limit itself is allowed: 100 files pass, 101 are refused.
    if (count <= MostMods) return true;
    io.err << "voska-image: " << count << " files where mods go; a command takes at most " << MostMods << '\n';
    return false;
}

std::optional<LoadedValues> loadImageOrText(const std::string& name, Output& io, bool orMod) {
    // Longer than any dump: an image, of which the first bytes hold every field.
    FileBytes file = readFile(name, TextLimit);
    if (file.failure) {
        io.err << "voska-image: cannot read " << shownName(name) << ": " << *file.failure << '\n';
        return std::nullopt;
    }
    // The cut is passed along because the test may be seeing only the start of the file.
    if (isTextForm(file.bytes, file.cut)) {
        // Never read in part: a cut text would name only some of its fields.
        if (file.cut) {
            io.err << "voska-image: cannot read " << shownName(name) << ": " << textTooLong() << '\n';
            return std::nullopt;
        }
        // Without orMod the text goes straight to the patch reader with isMod false, so the branch
        // for mods below cannot be taken.
        PatchOrMod read = orMod ? readPatchOrMod(file.bytes) : PatchOrMod{false, readPatch(file.bytes), {}};
        if (read.isMod) {
            if (!read.mod.errors.empty()) {
                reportDiagnostics(io, name, read.mod.errors, "error", read.mod.moreErrors);
                return std::nullopt;
            }
            // `values` is empty for a mod, so a caller that passes orMod must look at `mod` first.
            return LoadedValues{{}, true, {}, std::move(read.mod.mod)};
        }
        if (!read.patch.errors.empty()) {
            reportDiagnostics(io, name, read.patch.errors, "error", read.patch.moreErrors);
            return std::nullopt;
        }
        return LoadedValues{read.patch.patch.values(), true, {}, std::nullopt};
    }
    noteShortImage(name, file.bytes.size(), io);
    MemoryImage image(file.bytes);
    // The order in the braces matters: they are evaluated left to right, so the values are read
    // before the bytes are moved out.
    return LoadedValues{readAllValues(image), false, std::move(file.bytes), std::nullopt};
}

namespace {

// An image file's bytes up to the limit, refused, with the reason said,
// when they cannot be read or are a text form. "cannot open" whichever
// call failed, as apply says of its image: an image is opened, a text read.
std::optional<FileBytes> readImageFile(const std::string& name, std::size_t limit, Output& io) {
    // A cut image is returned as it is: loadImage accepts it, loadWholeImage refuses it.
    FileBytes file = readFile(name, limit);
    if (file.failure) {
        io.err << "voska-image: cannot open " << shownName(name) << ": " << *file.failure << '\n';
        return std::nullopt;
    }
    if (isTextForm(file.bytes, file.cut)) {
        sayTextNotImage(name, io);
        return std::nullopt;
    }
    return file;
}

}  // namespace

std::optional<LoadedImage> loadImage(const std::string& name, Output& io) {
    // ImageReach is more than ImageSize, so an image cut here is not mistaken for a short one.
    std::optional<FileBytes> file = readImageFile(name, ImageReach, io);
    if (!file) return std::nullopt;
    noteShortImage(name, file->bytes.size(), io);
    return LoadedImage{std::move(file->bytes)};
}

std::optional<LoadedImage> loadWholeImage(const std::string& name, Output& io, bool anyLength) {
    std::optional<FileBytes> file = readImageFile(name, WholeImageLimit, io);
    if (!file) return std::nullopt;
    // Checked before the size, because the bytes of a cut file tell nothing of its full length.
    if (file->cut) {
        sayTooLongForImage(name, io);
        return std::nullopt;
    }
    // anyLength lifts only this lower bound; a text form or a file past the limit is refused all
    // the same.
    if (!anyLength && file->bytes.size() < static_cast<std::size_t>(ImageSize)) {
        sayShortImage(name, static_cast<long long>(file->bytes.size()), io);
        return std::nullopt;
    }
    return LoadedImage{std::move(file->bytes)};
}

}  // namespace voska::cli
