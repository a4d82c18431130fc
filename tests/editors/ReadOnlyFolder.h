#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

namespace voska::test {

// The image's folder made read-only for this process, and writable again
// as the object goes. A user loses the file's write permission; root, whom
// permissions do not stop, gets the folder mounted again read-only in a
// mount namespace of the process's own.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const std::string& file) : file_(file), dir_(std::filesystem::path(file).parent_path()) {
        if (::geteuid() != 0) {
            struct stat st {};
            if (::stat(file.c_str(), &st) == 0 && ::chmod(file.c_str(), 0444) == 0) {
                mode_ = st.st_mode & 07777;
                reason_ = std::strerror(EACCES);
            }
            return;
        }
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(dir_.c_str(), dir_.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            return;
        }
        mounted_ = true;
        if (::mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0) {
            reason_ = std::strerror(EROFS);
        }
    }
    ~ReadOnlyFolder() { makeWritable(); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // Writable again before the object goes. The mount is detached even
    // while the working folder is in it: whoever enters the folder anew
    // finds it writable.
    void makeWritable() {
        if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
        mounted_ = false;
        if (mode_) ::chmod(file_.c_str(), *mode_);
        mode_.reset();
    }

    // The system's reason the editor will be given; empty when the folder
    // could not be made read-only.
    const std::string& reason() const { return reason_; }

private:
    std::string file_;
    std::string dir_;
    std::optional<mode_t> mode_;
    bool mounted_ = false;
    std::string reason_;
};

// CI must show these tests run; elsewhere a machine that cannot make a
// folder read-only skips them.
#define REQUIRE_READ_ONLY(folder)                                                    \
    do {                                                                             \
        if (!(folder).reason().empty()) break;                                       \
        const char* ci = std::getenv("CI");                                          \
        if (ci != nullptr && std::string(ci) == "true") FAIL() << "cannot make a folder read-only"; \
        GTEST_SKIP() << "cannot make a folder read-only here";                       \
    } while (false)

}  // namespace voska::test
