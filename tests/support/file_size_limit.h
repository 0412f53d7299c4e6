// Runs a write with files limited to a size, as on a disk that fills up part-way through.
#pragma once

#include <sys/resource.h>

#include <csignal>

template <typename Write>
bool WithFileSizeLimit(rlim_t bytes, Write write) {
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit cut = old;
    cut.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &cut);
    const bool ok = write();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    return ok;
}
