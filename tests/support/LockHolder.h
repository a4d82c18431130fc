#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace voska::test {

// Another process that holds an image's writers' lock, as another
// voska-image or editor would: the whole file, as an open file
// description's write lock, taken with fcntl itself rather than through
// the code under test.
class LockHolder {
public:
    // Holds the lock until the object's end; with `holdFor`,
    // lets go by itself (by ending) that long after taking it.
    explicit LockHolder(const std::string& path,
                        std::optional<std::chrono::milliseconds> holdFor = std::nullopt);
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    // Whether the process took the lock (it does not wait for it).
    bool holds() const { return holds_; }

private:
    int pid_ = -1;
    bool holds_ = false;
};

// Whether another process could take the lock now, asked once without
// waiting.
bool anotherProcessCanLock(const std::string& path);

}  // namespace voska::test
