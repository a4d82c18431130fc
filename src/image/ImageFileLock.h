#pragma once

#include <chrono>

#include "image/ImageFile.h"

namespace voska {

// Holds an image against other writers from the read that a change is
// checked against to the flush that ends it, so that two writers' fields
// never mix: voska-image's apply around its whole patch, the editors around
// each entry, undo and redo. An advisory lock on the open file (whole-file
// on POSIX, one byte far past the end on Windows): readers never take it
// and are never refused.
//
// It waits for another writer to let go for up to `Patience`, asking again
// after short sleeps that grow to 50 ms: a blocking wait with
// a timer would need a signal, and the editor's handlers end the program on
// SIGALRM. The free case, nearly every entry, costs one call to lock and
// one to let go.
//
// A file that is not open, or open for reading only, is not locked (there
// is nothing to protect: no write lands), and neither is one on which the
// system keeps no locks (some network file systems): it is written as
// before rather than never.
class ImageFileLock {
public:
    static constexpr std::chrono::milliseconds Patience{2000};

    explicit ImageFileLock(ImageFile& file);
    ~ImageFileLock();
    ImageFileLock(const ImageFileLock&) = delete;
    ImageFileLock& operator=(const ImageFileLock&) = delete;

    // Another program held the lock all the while: nothing may be written.
    bool refused() const { return refused_; }

private:
    ImageFile& file_;
    bool held_ = false;
    bool refused_ = false;
};

}  // namespace voska
