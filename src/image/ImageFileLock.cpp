/*
 * Takes the writers' lock in the constructor by polling until a deadline, and releases it in the
 * destructor.
 */
#include "image/ImageFileLock.h"

#include <algorithm>
#include <cerrno>
#include <thread>

namespace voska {

ImageFileLock::ImageFileLock(ImageFile& file) : file_(file) {
    if (!file.isOpen() || file.isReadOnly()) return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + Patience;
    std::chrono::milliseconds pause{1};
    for (;;) {
        const int error = file.file_.tryLockForWriting();
        // Success and a system that can't lock both end the wait; only EAGAIN is worth another
        // try.
        if (error != EAGAIN) {
            held_ = error == 0;
            return;
        }
        const Clock::time_point now = Clock::now();
        if (now >= deadline) break;
        std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
        // Sleeps run 1, 2, 4, 8, 16, 32, then 50 ms, each cut to the time left.
        pause = std::min(pause * 2, std::chrono::milliseconds{50});
    }
    refused_ = true;
}

ImageFileLock::~ImageFileLock() {
    if (held_ && file_.isOpen()) file_.file_.unlockForWriting();
}

}  // namespace voska
