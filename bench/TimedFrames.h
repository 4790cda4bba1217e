#pragma once
// The timed part of a render benchmark: the benchmark's frames, then the figures every render run reports.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace tc::bench {

// CPU time of every thread of this process (the software rasterizer's included): steadier than the frame
// rate on a shared machine.
inline double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Runs one engine frame of frameSeconds per iteration and reports fps (measured to the end of the GPU's
// work), cpuMs per frame and what the last frame drew (visible renderers, shadow casters, draw calls).
inline void RunTimedFrames(benchmark::State& state, Engine& engine, const RenderSystem& renderer,
                           float frameSeconds) {
  glFinish();
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = ProcessCpuSeconds();
  for (auto _ : state) engine.Frame(frameSeconds);
  glFinish();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const auto frames = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  state.counters["cpuMs"] = (ProcessCpuSeconds() - cpuStart) * 1e3 / frames;
  state.counters["fps"] = seconds > 0 ? static_cast<double>(state.iterations()) / seconds : 0;
  state.counters["visible"] = renderer.stats().visibleRenderers;
  state.counters["casters"] = renderer.stats().shadowCasters;
  state.counters["draws"] = renderer.stats().drawCalls;
}

}  // namespace tc::bench
