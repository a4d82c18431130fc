// voska-sample-image [--force] [--] PATH: writes the sample scenario image.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "SampleImage.h"
#include "system/Version.h"

namespace {

#ifdef _WIN32
// Binary, or the C runtime would write every byte 10 as 13 10; not handed
// on to other programs.
constexpr int PlatformFlags = O_BINARY | O_NOINHERIT;
#else
constexpr int PlatformFlags = O_CLOEXEC;
#endif

constexpr const char* UsageLine = "usage: voska-sample-image [--force] [--] PATH\n";

int usage(const char* problem, const std::string& what) {
    std::fprintf(stderr, "voska-sample-image: %s%s\n%s", problem, what.c_str(), UsageLine);
    return 2;
}

int help() {
    std::printf("%s\n"
                "Writes the sample scenario image to PATH; an existing file is never touched.\n\n"
                "  --force    overwrite an existing file\n"
                "  --help     print this help\n"
                "  --version  print the version\n"
                "  --         end the options: what follows is PATH, even if it starts with -\n",
                UsageLine);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string path;
    bool force = false;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (options && arg == "--") {
            options = false;
        } else if (options && arg == "--help") {
            return help();
        } else if (options && arg == "--version") {
            std::printf("voska-sample-image %s\n", voska::Version);
            return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 2;
        } else if (options && arg == "--force") {
            force = true;
        } else if (options && arg.size() > 1 && arg[0] == '-') {
            // Never taken for a file name: "--help" once made a file of that name.
            return usage("unknown option ", arg);
        } else if (path.empty() && !arg.empty()) {
            path = arg;
        } else {
            return usage("one PATH only, not also ", arg);
        }
    }
    if (path.empty()) return usage("no PATH given", "");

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
