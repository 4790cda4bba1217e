// Navigation: building the navmesh of a whole city at load, and one crowd tick of 100 walking agents
// through our NavMeshAgent layer against bare DetourCrowd with the same agents on the same mesh.
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <memory>
#include <vector>

#include "bench/Summary.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavArea.h"
#include "engine/nav/NavCrowdConfig.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavSystem.h"

namespace tc::bench {
namespace {

constexpr int kBlocks = 10;        // per side
constexpr float kPitch = 60.0f;    // m, block plus street
constexpr float kStreet = 12.0f;   // m, kerb to kerb
constexpr float kSidewalk = 3.0f;  // m
constexpr float kKerb = 0.18f;     // m
constexpr int kAgents = 100;
constexpr float kTick = 0.1f;   // s
constexpr int kWarmTicks = 20;  // paths planned and agents up to speed before measuring
// Every 300 ticks (30 s of walking, less than any agent needs for its 150 m or more) the agents start
// over, so every measured tick sees 100 agents under way.
constexpr int kCycleTicks = 300;

void Box(const char* name, const Vector3& centre, const Vector3& size, int area) {
  GameObject* o = GameObject::Create(name);
  o->transform()->SetPosition(centre);
  auto* source = o->AddComponent<NavMeshSource>();
  source->SetBox(Vector3(0, 0, 0), size);
  source->SetArea(area);
}

// A 600 x 600 m grid city: asphalt everywhere, each block a raised sidewalk slab (kerb 0.18 m) holding four
// buildings of varying height with walkable alleys between them, every fourth block a park.
void BuildCity() {
  const float size = kBlocks * kPitch;
  Box("streets", Vector3(size * 0.5f, -0.5f, size * 0.5f), Vector3(size, 1.0f, size), kNavAreaWalkable);
  const float block = kPitch - kStreet;
  for (int bz = 0; bz < kBlocks; ++bz) {
    for (int bx = 0; bx < kBlocks; ++bx) {
      const Vector3 c(bx * kPitch + kPitch * 0.5f, 0, bz * kPitch + kPitch * 0.5f);
      Box("sidewalk", c + Vector3(0, kKerb * 0.5f, 0), Vector3(block, kKerb, block), kNavAreaWalkable);
      if ((bx + bz * kBlocks) % 4 == 3) continue;               // a park: open slab
      const float lot = (block - 2 * kSidewalk - 4.0f) * 0.5f;  // two lots per side, a 4 m alley between
      for (int q = 0; q < 4; ++q) {
        const float ox = (q & 1 ? 1.0f : -1.0f) * (lot * 0.5f + 2.0f);
        const float oz = (q & 2 ? 1.0f : -1.0f) * (lot * 0.5f + 2.0f);
        const float height = 12.0f + static_cast<float>((bx * 7 + bz * 13 + q * 5) % 9) * 6.0f;
        Box("building", c + Vector3(ox, kKerb + height * 0.5f, oz), Vector3(lot, height, lot),
            kNavAreaNotWalkable);
      }
    }
  }
}

// Start and goal of agent i: on the sidewalks, 150 m or more apart.
void AgentEnds(int i, Vector3& start, Vector3& goal) {
  const float edge = kStreet * 0.5f + 1.5f;  // m from the block's corner to the sidewalk's middle
  const int sx = i % kBlocks, sz = (i / kBlocks) % kBlocks;
  start = Vector3(sx * kPitch + edge, kKerb, sz * kPitch + edge + static_cast<float>(i % 7) * 4.0f);
  const int gx = (sx + 5) % kBlocks, gz = (sz + 3) % kBlocks;
  goal = Vector3(gx * kPitch + edge + static_cast<float>(i % 5) * 5.0f, kKerb, gz * kPitch + edge);
}

void BM_NavmeshBuildCity(benchmark::State& state) {
  Engine engine;
  BuildCity();
  for (auto _ : state) {
    NavMesh::Build();
    if (!NavMesh::HasMesh()) state.SkipWithError("no navmesh");
  }
  NavMeshData* mesh = NavSystem::Get().Mesh();
  state.counters["tiles"] = mesh ? mesh->tileCount() : 0;
  state.counters["polygons"] = mesh ? mesh->polygonCount() : 0;
}
BENCHMARK(BM_NavmeshBuildCity)->Unit(benchmark::kMillisecond);
TC_TIME_BUDGET("navmesh_build_city", "BM_NavmeshBuildCity", "ms", 1000);

void BM_NavAgents100(benchmark::State& state) {
  Engine engine;
  BuildCity();
  NavMesh::Build();
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < kAgents; ++i) {
    GameObject* o = GameObject::Create("walker");
    agents.push_back(o->AddComponent<NavMeshAgent>());
  }
  auto startOver = [&] {
    for (int i = 0; i < kAgents; ++i) {
      Vector3 start, goal;
      AgentEnds(i, start, goal);
      if (!agents[static_cast<size_t>(i)]->Warp(start) ||
          !agents[static_cast<size_t>(i)]->SetDestination(goal)) {
        state.SkipWithError("agent off the mesh");
      }
    }
    for (int t = 0; t < kWarmTicks; ++t) engine.Frame(kTick);
  };
  startOver();
  int ticks = 0;
  for (auto _ : state) {
    if (++ticks == kCycleTicks) {
      state.PauseTiming();
      startOver();
      ticks = 0;
      state.ResumeTiming();
    }
    engine.Frame(kTick);
  }
  int walking = 0;
  for (auto* a : agents) walking += glm::length(a->velocity()) > 0.5f;
  state.counters["walking"] = walking;
}
BENCHMARK(BM_NavAgents100)->Unit(benchmark::kMicrosecond)->Repetitions(tc::bench::kRatioRepetitions);

// The same agents on the same mesh, placed and sent off through bare DetourCrowd calls.
void BM_RawCrowd100(benchmark::State& state) {
  Engine engine;
  BuildCity();
  NavMesh::Build();
  NavMeshData* mesh = NavSystem::Get().Mesh();
  dtCrowd* crowd = dtAllocCrowd();
  crowd->init(128, NavCrowdConfig::kMaxAgentRadius, mesh->navMesh());
  NavCrowdConfig::ConfigureAvoidance(*crowd);
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  query->init(mesh->navMesh(), 2048);
  const dtCrowdAgentParams params = NavCrowdConfig::AgentParams(NavCrowdAgentShape{});
  const float extents[3] = {2, 4, 2};
  auto startOver = [&] {
    for (int i = 0; i < kAgents; ++i) crowd->removeAgent(i);
    for (int i = 0; i < kAgents; ++i) {
      Vector3 start, goal;
      AgentEnds(i, start, goal);
      const int index = crowd->addAgent(&start.x, &params);
      dtPolyRef ref = 0;
      float point[3];
      query->findNearestPoly(&goal.x, extents, crowd->getFilter(0), &ref, point);
      if (index < 0 || !ref || !crowd->requestMoveTarget(index, ref, point)) state.SkipWithError("bad agent");
    }
    for (int t = 0; t < kWarmTicks; ++t) crowd->update(kTick, nullptr);
  };
  startOver();
  int ticks = 0;
  for (auto _ : state) {
    if (++ticks == kCycleTicks) {
      state.PauseTiming();
      startOver();
      ticks = 0;
      state.ResumeTiming();
    }
    crowd->update(kTick, nullptr);
  }
  int walking = 0;
  for (int i = 0; i < kAgents; ++i) {
    const float* v = crowd->getAgent(i)->vel;
    walking += std::hypot(v[0], v[2]) > 0.5f;
  }
  state.counters["walking"] = walking;
  dtFreeNavMeshQuery(query);
  dtFreeCrowd(crowd);
}
BENCHMARK(BM_RawCrowd100)->Unit(benchmark::kMicrosecond)->Repetitions(tc::bench::kRatioRepetitions);
TC_RATIO("nav_agents_100", tc::bench::RepeatedRun("BM_NavAgents100", tc::bench::kRatioRepetitions),
         tc::bench::RepeatedRun("BM_RawCrowd100", tc::bench::kRatioRepetitions), 1.3);

}  // namespace
}  // namespace tc::bench
