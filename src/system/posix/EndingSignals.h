#pragma once

#include <signal.h>

#include <vector>

namespace voska {

// Every signal whose default action ends the process (some of them with a
// core dump) and that a handler can catch: all of them but SIGKILL. The
// real-time signals are counted at run time, since the C library decides
// where they start. Each program leaves out those it ignores.
inline std::vector<int> endingSignals() {
    std::vector<int> list = {
        SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT,   SIGBUS,  SIGFPE,  SIGUSR1, SIGSEGV, SIGUSR2,
        SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGSYS,
#ifdef SIGSTKFLT
        SIGSTKFLT,
#endif
#ifdef SIGPWR
        SIGPWR,
#endif
    };
    for (int signo = SIGRTMIN; signo <= SIGRTMAX; ++signo) list.push_back(signo);
    return list;
}

}  // namespace voska
