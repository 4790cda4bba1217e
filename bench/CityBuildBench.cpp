// The city from nothing to playable: its layout generated from the data file, its objects built and its
// walkable navmesh built, as the game-play scene does at load.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "bench/Summary.h"
#include "content/city/CityBuilder.h"
#include "content/city/CityGenerator.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavSystem.h"

namespace tc::bench {
namespace {

void BM_CityBuild(benchmark::State& state) {
  std::optional<Engine> engine;
  uint32_t seed = 1;
  for (auto _ : state) {
    engine.emplace();
    const std::optional<CityParams> params = CityParams::Load();
    if (!params) {
      state.SkipWithError("content/data/city.json does not load");
      break;
    }
    auto layout = std::make_shared<const CityLayout>(CityGenerator::Generate(*params, seed++));
    CityObjects city = CityBuilder::Build(layout);
    NavMesh::Build();
    if (!NavMesh::HasMesh()) state.SkipWithError("no navmesh");
    state.PauseTiming();
    if (NavMeshData* mesh = NavSystem::Get().Mesh()) state.counters["polygons"] = mesh->polygonCount();
    state.counters["wayPoints"] = static_cast<double>(city.wayPoints.size());
    engine.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CityBuild)->Unit(benchmark::kMillisecond);
TC_TIME_BUDGET("city_build", "BM_CityBuild", "ms", 2000);

}  // namespace
}  // namespace tc::bench
