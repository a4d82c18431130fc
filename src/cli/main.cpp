// voska-image: the scenario image as text. Its commands are the rows of
// cli/CommandTable.cpp, read through cli/CommandLine.cpp; its exit statuses
// are diff's: 0 done (no difference, nothing found), 1 differences or
// findings, 2 trouble.
#include <cerrno>
#include <iostream>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/SystemIo.h"
#include "cli/WriterBuffer.h"

using namespace voska::cli;

int main(int argc, char** argv) {
    failWritesPastTheSizeLimit();
    WriterBuffer buffer(writeStandardOutput);
    std::ostream out(&buffer);
    Output io{out, std::cerr, regularStandardInput(), regularStandardOutput()};
    int status = runCommandLine(programArguments(argc, argv), io);
    // Standard output is checked to its close: a full disk or a closed pipe
    // is trouble, never a quiet success or a difference.
    out.flush();
    int error = buffer.error();
    // A standard output closed from the start (>&-) fails only its close,
    // with EBADF, which is no failure of its own: a write to it, when
    // there was one, failed already and is the buffer's error.
    if (const int closed = closeStandardOutput(); error == 0 && closed != EBADF) error = closed;
    if (error != 0) {
        std::cerr << "voska-image: cannot write (standard output): " << reasonOf(error) << '\n';
        status = Trouble;
    }
    return status;
}
