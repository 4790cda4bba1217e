#pragma once
// Plays a full disk in the calling process: from now on no file may grow (a write that would grow one fails
// instead of raising SIGXFSZ). Unlike a read-only folder this holds for root too. For death-test children.
#include <signal.h>
#include <sys/resource.h>

namespace tc::test {

inline void ActAsAFullDisk() {
  signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = 0;
  setrlimit(RLIMIT_FSIZE, &limit);
}

}  // namespace tc::test
