// Object-model hot paths: frame dispatch to many behaviours, and a burst of delayed calls.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/Summary.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace tc::bench {
namespace {

constexpr int kBehaviours = 10000;
constexpr float kFrame = 1.0f / 60;

struct Counter : Behaviour {
  TC_COMPONENT(Counter)
 public:
  int ticks = 0;
  Counter() { RegisterMethod("Tick", &Counter::Tick); }
  void Update() override { ++ticks; }
  void Tick() { ++ticks; }
};

// A behaviour with no frame hooks, so a frame costs nothing but its delayed calls.
struct Quiet : Behaviour {
  TC_COMPONENT(Quiet)
 public:
  int ticks = 0;
  Quiet() { RegisterMethod("Tick", &Quiet::Tick); }
  void Tick() { ++ticks; }
};

template <class T>
std::vector<T*> Populate(int count) {
  std::vector<T*> out;
  out.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) out.push_back(GameObject::Create("o")->AddComponent<T>());
  return out;
}

// One frame of the engine with 10,000 enabled behaviours that count their Update calls.
void BM_UpdateDispatch(benchmark::State& state) {
  Engine engine;
  auto counters = Populate<Counter>(kBehaviours);
  engine.Frame(kFrame);  // Start, and hooks nobody overrides leave their lists
  for (auto _ : state) engine.Frame(kFrame);
  benchmark::DoNotOptimize(counters.front()->ticks);
}
BENCHMARK(BM_UpdateDispatch)->Repetitions(tc::bench::kRatioRepetitions);

// The plain baseline: a loop of virtual Update calls over the same objects.
void BM_VirtualLoop(benchmark::State& state) {
  Engine engine;
  auto counters = Populate<Counter>(kBehaviours);
  std::vector<Behaviour*> plain(counters.begin(), counters.end());
  for (auto _ : state) {
    for (Behaviour* b : plain) b->Update();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_VirtualLoop)->Repetitions(tc::bench::kRatioRepetitions);

// 10,000 pending delayed calls, all due in the same frame, served by that frame.
void BM_Invoke10k(benchmark::State& state) {
  Engine engine;
  auto quiet = Populate<Quiet>(100);
  engine.Frame(kFrame);
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < kBehaviours; ++i)
      quiet[static_cast<size_t>(i % 100)]->Invoke("Tick", 0.001f * (i % 10));
    state.ResumeTiming();
    engine.Frame(kFrame);
  }
  if (engine.invokes().PendingCount() != 0) state.SkipWithError("calls left pending");
}
BENCHMARK(BM_Invoke10k)->Unit(benchmark::kMicrosecond);

}  // namespace

TC_RATIO("update_dispatch", tc::bench::RepeatedRun("BM_UpdateDispatch", tc::bench::kRatioRepetitions),
         tc::bench::RepeatedRun("BM_VirtualLoop", tc::bench::kRatioRepetitions), 2.0);
TC_TIME_BUDGET("invoke_10k", "BM_Invoke10k", "ms", 1.0);

}  // namespace tc::bench
