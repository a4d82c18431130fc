#include "cli/ImageTarget.h"

#include <algorithm>
#include <ostream>

#include "cli/CommandLine.h"
#include "cli/FileNames.h"
#include "cli/Inputs.h"
#include "cli/SameFile.h"
#include "image/FieldAccess.h"
#include "image/ImageModel.h"
#include "scenario/FieldSlots.h"
#include "scenario/TextOrImage.h"
#include "text/Counted.h"
#include "text/PrintableText.h"

namespace voska::cli {

namespace {


}  // namespace

bool ImageTarget::refuse(Output& io) const {
    nothingWritten(where_, io);
    return false;
}

bool ImageTarget::open(const Where& where, Output& io) {
    where_ = where;
    return openFiles(io) && readImage(io);
}

bool ImageTarget::openFiles(Output& io) {
    const Where& where = where_;
    const bool inPlace = !where.dryRun && !where.output;
    file_.open(where.image, inPlace ? SystemFile::Access::ReadWrite : SystemFile::Access::ReadOnly);
    if (!file_.isOpen()) {
        io.err << "voska-image: cannot open " << shownName(where.image) << ": " << reasonOf(file_.openError())
               << '\n';
        return false;
    }
    // From the read the plan is made on to the flush, so that another
    // writer's fields never mix with these; a file opened for reading only
    // takes none.
    lock_.emplace(file_);
    if (lock_->refused()) {
        io.err << "voska-image: " << shownName(where.image)
               << " is being changed by another program; nothing is written\n";
        return false;
    }
    // Opened before the work, so that an output that cannot be written is
    // told first; nothing replaces the old file until the copy is whole.
    return copy_.open(where.output, io);
}

bool ImageTarget::readImage(Output& io) {
    const Where& where = where_;
    // One read: the whole file when it is no longer than an image can be
    // (for its digest and its copy), else the bytes the fields reach.
    const long long size = file_.size();
    whole_ = size >= 0 && static_cast<std::size_t>(size) <= WholeImageLimit;
    file_.seekTo(0);
    current_.emplace(file_.readBlock(whole_ ? std::max(static_cast<std::size_t>(size), ImageReach) : ImageReach));
    if (file_.errorCode() != errorCodes::Ok) {
        io.err << "voska-image: cannot read " << shownName(where.image) << ": " << reasonOf(file_.errorCode())
               << '\n';
        return false;
    }
    whole_ = whole_ && current_->size() == size;
    if (size < ImageSize) {
        sayShortImage(where.image, size, io);
        return refuse(io);
    }
    if (isTextForm(current_->bytes(), size > current_->size())) {
        sayTextNotImage(where.image, io);
        return refuse(io);
    }
    if (where.output && !whole_) {
        sayTooLongForImage(where.image, io, ": it is not copied");
        return refuse(io);
    }
    return true;
}

int ImageTarget::write(const std::vector<Change>& changes, Output& io) {
    return where_.output ? writeCopy(changes, io) : writeInPlace(changes, io);
}

int ImageTarget::writeInPlace(const std::vector<Change>& changes, Output& io) {
    // One write per field and one flush for them all.
    file_.setFlushEachWrite(false);
    const WriteOutcome outcome = writeChanges(file_, changes);
    const std::string name = shownName(where_.image);
    if (outcome.failure) {
        io.err << "voska-image: cannot write " << name << ": " << *outcome.failure << '\n';
        if (outcome.written == 0) {
            io.err << "voska-image: no field was written\n";
        } else {
            io.err << "voska-image: " << countedFields(outcome.written) << " written before that:";
            for (std::size_t i = 0; i < outcome.written; ++i) io.err << ' ' << slotPath(changes[i].slot);
            io.err << '\n';
        }
        return Trouble;
    }
    io.out << countedFields(outcome.written) << " changed\n";
    // Told where it is read when standard output cannot take it: the
    // image has changed all the same.
    if (!io.out.flush()) {
        io.err << "voska-image: " << name << " is changed all the same: " << countedFields(outcome.written)
               << " written\n";
    }
    // Success even so, on purpose: the writes landed, and main, which
    // checks standard output to its close, makes the failed output trouble.
    return Success;
}

int ImageTarget::writeCopy(const std::vector<Change>& changes, Output& io) {
    MemoryImage& copy = *current_;
    for (const Change& change : changes) {
        const FieldRef ref = refOf(change.slot);
        writeField(copy, *ref.field, ref.record, change.to);
    }
    if (!copy_.write(copy.bytes(), io)) return Trouble;
    io.out << countedFields(changes.size()) << " changed, written to " << printableText(*where_.output) << '\n';
    return Success;
}

bool namesAreFine(const ImageTarget::Where& where, std::vector<std::string> inputs, std::string_view command,
                  Output& io) {
    if (where.image == StandardStream) {
        io.err << "voska-image: " << command << " changes an image file in place; it cannot be standard input\n";
        return false;
    }
    if (where.output && *where.output == StandardStream) {
        io.err << "voska-image: " << command
               << " -o names the file the new image goes to; it cannot be standard output\n";
        return false;
    }
    if (where.output) {
        std::vector<std::string> read = inputs;
        read.push_back(where.image);
        if (!outputIsNoInput(*where.output, read, io)) return false;
    } else if (!outputIsNoInput(where.image, inputs, io)) {
        return false;
    }
    return outputIsNoInput({}, {where.image}, io);
}

int nothingWritten(const ImageTarget::Where& where, Output& io) {
    io.err << "voska-image: nothing is written to " << shownName(where.output.value_or(where.image)) << '\n';
    return Trouble;
}

void setUpWhere(CLI::App& command, bool& dryRun, std::optional<std::string>& output) {
    CLI::Option* dry = flag(command, "-n,--dry-run", dryRun, "print what would change and write nothing");
    CLI::Option* copy = optionalText(command, "-o,--output", output,
                                     "write the changed image to FILE, a new file that replaces the old one once "
                                     "complete, and leave IMAGE as it is",
                                     "FILE", "file");
    excludes(dry, copy);
}

}  // namespace voska::cli
