#pragma once
// The processor time of the calling thread, for frames whose wall time also holds the waits for
// the software rasteriser's threads (and, on a loaded machine, for the processor).

#include <ctime>

namespace bench_support {

// Milliseconds of processor time the calling thread has used.
inline double threadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace bench_support
