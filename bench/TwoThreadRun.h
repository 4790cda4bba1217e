#pragma once
// A benchmark run again in a child process whose software rasterizer has two threads (LP_NUM_THREADS=2):
// the frame rate a two-core phone-class machine would see.
#include <benchmark/benchmark.h>

#include <string>

namespace tc::bench {

// Runs the registered benchmark `run` (a name as BENCHMARK registered it) in the child and reports its
// "fps" counter as this run's.
void RunWithTwoThreads(benchmark::State& state, const std::string& run);

}  // namespace tc::bench
