#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Commands.h"
#include "cli/SystemIo.h"
#include "cli/TextOutput.h"
#include "image/ImageFile.h"
#include "image/ImageFileLock.h"
#include "image/MemoryImage.h"
#include "scenario/Apply.h"
#include "scenario/FieldMerge.h"

namespace voska::cli {

// The image that apply and unapply change, read once and then written one
// of three ways: in place (opened for writing, and locked against other
// writers from the read the plan is made on to the flush); as a new file
// that -o names (the image opened for reading only and left as it is, the
// copy written through a temporary file renamed into place); or not at
// all, on a dry run (opened for reading only, no lock). Every failure is
// said with the file's name.
class ImageTarget {
public:
    struct Where {
        std::string image;
        std::optional<std::string> output;  // -o: the new file
        bool dryRun = false;
    };

    ImageTarget() = default;
    ImageTarget(const ImageTarget&) = delete;
    ImageTarget& operator=(const ImageTarget&) = delete;

    // The image opened, locked where it is written in place, and read; an
    // -o output opened. False, with the reason said, when any of it fails,
    // or the image is short or is a text form.
    bool open(const Where& where, Output& io);
    // The image as read: what the plan is made on.
    MemoryImage& current() { return *current_; }
    // Whether current() holds the whole file, so that its SHA-256 is the
    // file's; not for a file longer than a scenario image can be.
    bool whole() const { return whole_; }
    // The changes written and told ("2 fields changed"); Success, or
    // Trouble with the reason said and which changes landed before it.
    int write(const std::vector<Change>& changes, Output& io);

private:
    // The image opened (and locked where it is written in place), and -o's
    // output opened.
    bool openFiles(Output& io);
    // The image read once and refused when it is no scenario image.
    bool readImage(Output& io);
    int writeInPlace(const std::vector<Change>& changes, Output& io);
    int writeCopy(const std::vector<Change>& changes, Output& io);
    bool refuse(Output& io) const;

    Where where_;
    ImageFile file_;
    std::optional<ImageFileLock> lock_;
    std::optional<MemoryImage> current_;
    bool whole_ = false;  // current_ holds the whole file
    TextOutput copy_;
};

// The refusals before anything is read, each said: the image as standard
// input, the copy as standard output (where the messages go), and a file
// written (the image, or the copy) that is one of the inputs, or the image
// where the messages go. `command` names the command in the messages.
bool namesAreFine(const ImageTarget::Where& where, std::vector<std::string> inputs, std::string_view command,
                  Output& io);

// Says that nothing is written to the file that would have been (the copy,
// or the image); Trouble.
int nothingWritten(const ImageTarget::Where& where, Output& io);

// What --ours and --theirs (which exclude each other) choose for a conflict.
constexpr ConflictChoice conflictChoice(bool ours, bool theirs) {
    return ours ? ConflictChoice::Ours : (theirs ? ConflictChoice::Theirs : ConflictChoice::Refuse);
}

// A command's --dry-run and -o, which exclude each other.
void setUpWhere(CLI::App& command, bool& dryRun, std::optional<std::string>& output);

}  // namespace voska::cli
