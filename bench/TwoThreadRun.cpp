/*
 * Starts this same executable again with LP_NUM_THREADS=2, waits for it to end and copies the best
 * frame rate from its JSON report into the calling benchmark's fps counter. The report travels
 * through a temp file named after the parent's process id, so two bench processes don't share one.
 * A child that yields no figure makes the run end as skipped with an error.
 */
#include "bench/TwoThreadRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

extern char** environ;

namespace tc::bench {

void RunWithTwoThreads(benchmark::State& state, const std::string& run) {
  const std::string out = (std::filesystem::temp_directory_path() /
                           ("titancity-render-bench-" + std::to_string(getpid()) + ".json"))
                              .string();
  double fps = 0;
  for (auto _ : state) {
    // The slash after the name stops the child from starting children of its own:
    // ^BM_RenderCity720p/ does not match BM_RenderCity720p2Threads/iterations:1.
    std::vector<std::string> args = {"/proc/self/exe", "--benchmark_filter=^" + run + "/",
                                     "--benchmark_out=" + out, "--benchmark_out_format=json"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"LP_NUM_THREADS=2"};
    for (char** e = environ; *e; ++e) {
      if (std::string_view(*e).starts_with("LP_NUM_THREADS=")) continue;
      env.emplace_back(*e);
    }
    // These pointers reach into env's strings, so they are taken once env is complete: growing it
    // could move them.
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // The child's console output would interleave with ours: it goes to /dev/null, the figures to the file.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      state.SkipWithError("cannot start the two-thread child process");
      return;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream in(out);
    const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
    std::filesystem::remove(out);
    if (report.is_discarded() || !report.contains("benchmarks")) {
      state.SkipWithError("the two-thread child wrote no figures");
      return;
    }
    // The child repeats its run; as in the summary, the fastest repetition counts.
    for (const auto& b : report["benchmarks"]) {
      // Repeated runs also report aggregates such as the mean, which are passed over here, as are
      // entries without an fps counter.
      if (b.value("run_type", "") != "iteration" || !b.value("name", "").starts_with(run + "/") ||
          !b.contains("fps")) {
        continue;
      }
      fps = std::max(fps, b["fps"].get<double>());
    }
  }
  if (fps <= 0) {
    state.SkipWithError("the two-thread child could not render (no offscreen OpenGL?)");
    return;
  }
  state.counters["fps"] = fps;
}

}  // namespace tc::bench
