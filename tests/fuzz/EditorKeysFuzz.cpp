// Key streams through the whole program over an image chosen by the input:
// nothing crashes or hangs, no byte outside the fields the editors write
// ever changes, and a missing file is never created. A violation aborts, so
// that libFuzzer keeps the input.
//
// The input: byte 0 chooses the image (see makeSession), bytes 1 and 2 are
// its parameter, and the rest are keys:
//   0x00      the image's file name and Enter
//   0x01 X    the extended key with scan code X (cursor and function keys)
//   0x02 X    the character X, already waiting before the next prompt
//   '/'       nothing, so that a name typed in the session never leaves the
//             folder the fuzzer runs in
//   any other the character itself (code page 437; Esc, Enter, Backspace)
// The session starts with the image's name already typed.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "console/Console.h"
#include "console/ScriptedTerminal.h"
#include "shell/Shell.h"
#include "support/TempImage.h"
#include "support/WritableBytes.h"

using namespace voska;
using voska::test::Bytes;
using voska::test::ImageLength;

namespace {

// The folder of one fuzzer process: every run reuses its one image path,
// since a new folder per run would cost more than the run.
class Workspace {
public:
    Workspace() : dir_(test::makeTempFolder("voska-fuzz-")), imagePath_(dir_ + "/VOSKA.IMG") {}
    ~Workspace() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    const std::string& imagePath() const { return imagePath_; }

private:
    std::string dir_;
    std::string imagePath_;
};

Workspace& workspace() {
    static Workspace instance;
    return instance;
}

enum class ImageKind { Missing, Unwritable, Present };

struct Session {
    ImageKind kind = ImageKind::Present;
    Bytes image;
    std::string name;
    std::span<const std::uint8_t> keys;
};

// Bytes of a seed's own, cheap enough to fill a whole image on every run.
Bytes seededBytes(std::size_t size, std::uint32_t seed) {
    Bytes bytes(size);
    std::uint64_t x = seed * 0x9E3779B97F4A7C15ull + 1;
    for (auto& b : bytes) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        b = static_cast<std::uint8_t>(x >> 24);
    }
    return bytes;
}

// Byte 0 modulo 8 chooses: a missing file, /dev/full (every write fails), a
// short image of seeded bytes, a short image of the input's own bytes, a
// whole image of one byte value, a whole image of seeded bytes (twice as
// likely), or an image longer than a whole one.
Session makeSession(std::span<const std::uint8_t> input) {
    std::uint8_t header[3] = {};
    for (std::size_t i = 0; i < 3 && i < input.size(); ++i) header[i] = input[i];
    input = input.subspan(std::min<std::size_t>(3, input.size()));
    const std::uint32_t parameter = header[1] | (header[2] << 8);

    Session session;
    session.name = workspace().imagePath();
    switch (header[0] % 8) {
    case 0:
        session.kind = ImageKind::Missing;
        break;
    case 1:
        session.kind = ::access("/dev/full", W_OK) == 0 ? ImageKind::Unwritable : ImageKind::Missing;
        if (session.kind == ImageKind::Unwritable) session.name = "/dev/full";
        break;
    case 2:
        session.image = seededBytes(parameter % ImageLength, parameter);
        break;
    case 3: {
        const std::size_t length = std::min<std::size_t>(header[1], input.size());
        session.image.assign(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(length));
        input = input.subspan(length);
        break;
    }
    case 4:
        session.image.assign(ImageLength, header[1]);
        break;
    case 7:
        session.image = seededBytes(ImageLength + 1 + header[1], parameter);
        break;
    default:
        session.image = seededBytes(ImageLength, parameter);
        break;
    }
    session.keys = input;
    return session;
}

void queueKeys(ScriptedTerminal& terminal, const Session& session) {
    const std::string nameLine = session.name + "\r";
    terminal.type(nameLine);
    const std::span<const std::uint8_t> keys = session.keys;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::uint8_t b = keys[i];
        if (b == 0x00) {
            terminal.type(nameLine);
        } else if (b == 0x01 || b == 0x02) {
            if (++i == keys.size()) break;
            if (b == 0x01) {
                terminal.pressExtended(keys[i]);
            } else if (keys[i] != '/') {
                terminal.typeAhead(std::string(1, static_cast<char>(keys[i])));
            }
        } else if (b != '/') {
            terminal.press(PcKey{b, false});
        }
    }
}

void writeFile(const std::string& path, const Bytes& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::close(fd) != 0) {
        std::perror(path.c_str());
        std::abort();
    }
}

Bytes readFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0) {
        std::perror(path.c_str());
        std::abort();
    }
    Bytes bytes(static_cast<std::size_t>(status.st_size));
    if (::pread(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
        std::perror(path.c_str());
        std::abort();
    }
    ::close(fd);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Session session = makeSession({data, size});
    const std::string& path = workspace().imagePath();
    if (session.kind == ImageKind::Present) {
        writeFile(path, session.image);
    } else {
        ::unlink(path.c_str());
    }

    ScriptedTerminal terminal;
    Console console(terminal);
    queueKeys(terminal, session);
    try {
        // A session that quits starts over, so that every key is used.
        while (!terminal.exhausted()) runShell(console);
    } catch (const ScriptExhausted&) {
        // The usual end: the keys ran out somewhere inside the program.
    }

    if (session.kind != ImageKind::Present) {
        if (::access(path.c_str(), F_OK) == 0) {
            std::fprintf(stderr, "the session created the missing file %s\n", path.c_str());
            std::abort();
        }
        return 0;
    }
    if (const auto change = voska::test::forbiddenChange(session.image, readFile(path))) {
        std::fprintf(stderr, "image of %zu bytes: %s\n", session.image.size(), change->c_str());
        std::abort();
    }
    return 0;
}
