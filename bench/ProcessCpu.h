#pragma once
// CPU time of every thread of this process (the software rasterizer's included): steadier than the frame
// rate on a shared machine.
#include <time.h>

namespace tc::bench {

inline double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace tc::bench
