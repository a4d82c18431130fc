// voska-sample-image [--force] [--] PATH: writes the sample scenario image.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>

#include "system/win32/WideText.h"
#endif

#include "SampleImage.h"
#include "system/Version.h"
#include "text/PrintableText.h"

namespace {

#ifdef _WIN32
// Binary, or the C runtime would write every byte 10 as 13 10; not handed
// on to other programs.
constexpr int PlatformFlags = O_BINARY | O_NOINHERIT;

// From the wide command line, as UTF-8, so that a name is taken as typed
// whatever the ANSI code page; "/?" asks for help.
std::vector<std::string> arguments(int, char**) { return voska::commandLineArguments(); }

int openForWriting(const std::string& path, int flags) {
    const std::optional<std::wstring> wide = voska::wideName(path);
    if (!wide) {
        errno = EINVAL;
        return -1;
    }
    return ::_wopen(wide->c_str(), flags, _S_IREAD | _S_IWRITE);
}
#else
constexpr int PlatformFlags = O_CLOEXEC;

std::vector<std::string> arguments(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
}

int openForWriting(const std::string& path, int flags) { return ::open(path.c_str(), flags, 0644); }
#endif

constexpr const char* UsageLine = "usage: voska-sample-image [--force] [--] PATH\n";

int usage(const char* problem, const std::string& what) {
    // The argument as the message may show it: never a sequence for the terminal.
    std::fprintf(stderr, "voska-sample-image: %s%s\n%s", problem, voska::printableText(what).c_str(), UsageLine);
    return 2;
}

// The path as the message may show it: never a sequence for the terminal.
int cannotWrite(const std::string& path, int error, const char* hint = "") {
    std::fprintf(stderr, "voska-sample-image: cannot write %s: %s%s\n", voska::printableText(path).c_str(),
                 std::strerror(error), hint);
    return 1;
}

// Help and the version on standard output: a full disk or a closed pipe is
// told, with the status of a usage error, never a quiet failure.
int printed() {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    const int e = errno;
    std::fprintf(stderr, "voska-sample-image: cannot write (standard output): %s\n", std::strerror(e));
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
    return printed();
}

}  // namespace

int main(int argc, char** argv) {
    std::string path;
    bool force = false;
    bool options = true;
    for (const std::string& arg : arguments(argc, argv)) {
        if (options && arg == "--") {
            options = false;
        } else if (options && arg == "--help") {
            return help();
        } else if (options && arg == "--version") {
            std::fputs(voska::versionNotice("voska-sample-image").c_str(), stdout);
            return printed();
        } else if (options && arg == "--force") {
            force = true;
        } else if (options && arg.size() > 1 && arg[0] == '-') {
            // Never taken for a file name: "--help" once made a file of that name.
            return usage("unknown option ", arg);
        } else if (arg.empty()) {
            return usage("an empty name names no file", "");
        } else if (path.empty()) {
            path = arg;
        } else {
            return usage("one PATH only, not also ", arg);
        }
    }
    if (path.empty()) return usage("no PATH given", "");

    const std::vector<std::uint8_t> image = voska::makeSampleImage();
    // Without --force an existing file is never touched.
    const int flags = O_WRONLY | O_CREAT | PlatformFlags | (force ? O_TRUNC : O_EXCL);
    const int fd = openForWriting(path, flags);
    if (fd < 0) {
        const int e = errno;
        return cannotWrite(path, e, e == EEXIST ? " (use --force to overwrite it)" : "");
    }
    std::size_t done = 0;
    while (done < image.size()) {
        const ssize_t n = ::write(fd, image.data() + done, image.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int e = errno;
            ::close(fd);
            return cannotWrite(path, e);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) return cannotWrite(path, errno);
    return 0;
}
