#include <ostream>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/FileNames.h"
#include "cli/Inputs.h"
#include "cli/SameFile.h"
#include "cli/SystemIo.h"
#include "image/ImageFile.h"
#include "image/ImageFileLock.h"
#include "image/ImageModel.h"
#include "scenario/ImageMerge.h"
#include "scenario/TextOrImage.h"
#include "text/PrintableText.h"

namespace voska::cli {

namespace {

// The arguments the program was given: bound by setUpMerge, read by runMerge.
MergeArguments Given;

// OURS read whole through the file the lock is held on; nothing, with the
// reason said, when it is no whole image.
std::optional<std::string> readOurs(ImageFile& file, const std::string& name, Output& io) {
    const long long size = file.size();
    if (size < 0 || static_cast<std::size_t>(size) > WholeImageLimit) {
        sayTooLongForImage(name, io);
        return std::nullopt;
    }
    file.seekTo(0);
    std::string bytes = file.readBlock(static_cast<std::size_t>(size));
    if (file.errorCode() != errorCodes::Ok) {
        io.err << "voska-image: cannot read " << shownName(name) << ": " << reasonOf(file.errorCode()) << '\n';
        return std::nullopt;
    }
    if (isTextForm(bytes)) {
        sayTextNotImage(name, io);
        return std::nullopt;
    }
    if (bytes.size() < static_cast<std::size_t>(ImageSize)) {
        sayShortImage(name, static_cast<long long>(bytes.size()), io);
        return std::nullopt;
    }
    return bytes;
}

// The merged image put in OURS's place: a new file renamed over it once
// complete and flushed, so that OURS is whole either way. OURS is closed,
// and its lock let go, just before the rename: Windows renames over no open
// file.
int replaceOurs(ImageFile& ours, const std::string& name, const std::string& bytes, Output& io) {
    OutputFile replacement;
    int error = replacement.open(name);
    if (error == 0) error = replacement.write(bytes);
    if (error == 0) {
        ours.close();
        error = replacement.commit();
    }
    if (error != 0) {
        io.err << "voska-image: cannot write " << shownName(name) << ": " << reasonOf(error)
               << "; it is left as it was\n";
        return Trouble;
    }
    return Success;
}

// The fields and bytes changed two ways, named as git names OURS; Found.
int tellConflicts(const ImageMerge& merged, const MergeArguments& args, Output& io) {
    const std::string name = args.label ? printableText(*args.label) : shownName(args.ours);
    for (const std::string& conflict : merged.conflicts) {
        io.err << name << ": conflict: " << printableText(conflict) << '\n';
    }
    if (merged.moreConflicts > 0) {
        io.err << name << ": ... and " << merged.moreConflicts << " more conflict"
               << (merged.moreConflicts == 1 ? "" : "s") << '\n';
    }
    io.err << "voska-image: " << name << " is left as it was\n";
    return Found;
}

}  // namespace

int merge(const MergeArguments& args, Output& io) {
    if (args.ours == StandardStream) {
        io.err << "voska-image: merge writes the merged image into OURS; it cannot be standard input\n";
        return Trouble;
    }
    if (!inputsReadOnce({args.base, args.theirs}, io) || !outputIsNoInput(args.ours, {args.base, args.theirs}, io) ||
        !outputIsNoInput({}, {args.base, args.ours, args.theirs}, io)) {
        return Trouble;
    }
    // A base of another length, git's empty one among them, is a conflict.
    const std::optional<LoadedImage> base = loadWholeImage(args.base, io, true);
    if (!base) return Trouble;
    const std::optional<LoadedImage> theirs = loadWholeImage(args.theirs, io);
    if (!theirs) return Trouble;
    ImageFile file;
    file.open(args.ours, SystemFile::Access::ReadWrite);
    if (!file.isOpen()) {
        io.err << "voska-image: cannot open " << shownName(args.ours) << ": " << reasonOf(file.openError()) << '\n';
        return Trouble;
    }
    // Held from the read until the merged image is complete, so that no
    // entry of an editor or apply on OURS is half made when it is read, nor
    // made while the merge is worked out; the rename then puts a new file
    // in its place, which such a writer finds replaced.
    const ImageFileLock lock(file);
    if (lock.refused()) {
        io.err << "voska-image: " << shownName(args.ours)
               << " is being changed by another program; nothing is written\n";
        return Trouble;
    }
    const std::optional<std::string> ours = readOurs(file, args.ours, io);
    if (!ours) return Trouble;
    const ImageMerge merged = mergeImages(base->bytes, *ours, theirs->bytes);
    if (!merged.conflicts.empty()) return tellConflicts(merged, args, io);
    if (merged.fieldsTaken == 0 && merged.bytesTaken == 0) return Success;
    return replaceOurs(file, args.ours, merged.merged, io);
}

void setUpMerge(CLI::App& command) {
    Given = {};
    footer(command,
           "git's merge driver: voska-image merge %O %A %B --label %P. Exit status 0 merged into OURS, 1 conflicts "
           "(OURS left as it was), 2 trouble.");
    fileArgument(command, "BASE", Given.base, "the image both sides were changed from");
    fileArgument(command, "OURS", Given.ours, "our image, which the merge replaces");
    fileArgument(command, "THEIRS", Given.theirs, "their image");
    optionalText(command, "--label", Given.label, "the name the messages give OURS, such as git's %P", "NAME",
                 "label");
}

int runMerge(Output& io) { return merge(Given, io); }

}  // namespace voska::cli
