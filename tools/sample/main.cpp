// voska-sample-image PATH [--force]: writes the sample scenario image.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "SampleImage.h"

namespace {

#ifdef _WIN32
// Binary, or the C runtime would write every byte 10 as 13 10; not handed
// on to other programs.
constexpr int PlatformFlags = O_BINARY | O_NOINHERIT;
#else
constexpr int PlatformFlags = O_CLOEXEC;
#endif

int usage() {
    std::fprintf(stderr, "usage: voska-sample-image PATH [--force]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string path;
    bool force = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--force") {
            force = true;
        } else if (path.empty() && !arg.empty()) {
            path = arg;
        } else {
            return usage();
        }
    }
    if (path.empty()) return usage();

    const std::vector<std::uint8_t> image = voska::makeSampleImage();
    // Without --force an existing file is never touched.
    const int flags = O_WRONLY | O_CREAT | PlatformFlags | (force ? O_TRUNC : O_EXCL);
    const int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) {
        const int e = errno;
        std::fprintf(stderr, "voska-sample-image: cannot write %s: %s%s\n", path.c_str(), std::strerror(e),
                     e == EEXIST ? " (use --force to overwrite it)" : "");
        return 1;
    }
    std::size_t done = 0;
    while (done < image.size()) {
        const ssize_t n = ::write(fd, image.data() + done, image.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            std::fprintf(stderr, "voska-sample-image: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
            ::close(fd);
            return 1;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) {
        std::fprintf(stderr, "voska-sample-image: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
        return 1;
    }
    return 0;
}
