#pragma once
// Navigation for the current engine: owns the navmesh built from the loaded scenes' NavMeshSource geometry,
// the query object behind NavMesh's static functions, the DetourCrowd that moves every enabled NavMeshAgent
// and the obstacles that carve the mesh. Adopted by the engine on first use.
//
// When the mesh is built: NavMesh::Build() builds now (a scene builder calls it once its objects are in
// place, so the cost lands in the load); otherwise the first query, agent step or agent request after a
// change of sources builds it. A change is a source that counts (enabled, on an active object, on a layer
// of the settings' layer mask) appearing, going away or being reshaped; a rebuild re-places every agent
// at its object and re-requests its destination.
//
// The crowd steps once per frame in BeginFrame with the frame's game time (so nothing moves at time scale
// 0). Obstacles that were enabled, disabled or moved carve before the next query or step.
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/MathTypes.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavMeshData.h"

namespace tc {

class NavMeshAgent;
class NavMeshObstacle;
class NavMeshSource;

class NavSystem final : public EngineSystem {
 public:
  NavSystem();
  ~NavSystem() override;
  NavSystem(const NavSystem&) = delete;
  NavSystem& operator=(const NavSystem&) = delete;

  // The current engine's system, adopted on first use; Find() does not adopt.
  static NavSystem& Get();
  static NavSystem* Find();

  // --- the mesh ---
  const NavBuildSettings& settings() const { return settings_; }
  // Takes effect at the next build; bad settings are refused with an error line.
  bool SetSettings(const NavBuildSettings& settings);
  void Build();
  // The mesh with every change applied (built first if needed); null when nothing walkable is loaded.
  NavMeshData* Mesh();
  dtNavMeshQuery* Query() { return query_; }  // valid after a non-null Mesh()
  // Counts builds; sources remember the build they went into.
  unsigned meshSerial() const { return meshSerial_; }

  void SourceEnabled(const NavMeshSource& source);
  void SourceDisabled(const NavMeshSource& source);
  void SourceReshaped(const NavMeshSource& source);

  // --- agents and obstacles, from their OnEnable and OnDisable ---
  void AddAgent(NavMeshAgent& agent);
  void RemoveAgent(NavMeshAgent& agent);
  void AddObstacle(NavMeshObstacle& obstacle);
  void RemoveObstacle(NavMeshObstacle& obstacle);
  int agentCount() const { return static_cast<int>(agents_.size()); }

  // Steps the crowd by dt seconds.
  void Step(float dt);
  void BeginFrame(float unscaledDeltaTime) override;

 private:
  friend class NavMeshAgent;

  void Rebuild();
  void DropMesh();
  bool CreateCrowd(int capacity);
  int FilterSlot(int areaMask);
  void SyncObstacles(bool checkMoves);
  void RefreshBrokenPaths();

  // Agents (the agent's public calls land here).
  bool Place(NavMeshAgent& agent, const Vector3& near);
  void Unplace(NavMeshAgent& agent);
  bool EnsurePlaced(NavMeshAgent& agent);
  bool RequestDestination(NavMeshAgent& agent, const Vector3& target);
  void ResetPath(NavMeshAgent& agent);
  bool Warp(NavMeshAgent& agent, const Vector3& position);
  void PushParameters(NavMeshAgent& agent);
  float RemainingDistance(const NavMeshAgent& agent);
  const dtCrowdAgent* CrowdAgent(const NavMeshAgent& agent) const;

  void PrepareAgent(NavMeshAgent& agent);
  void Follow(NavMeshAgent& agent, dtCrowdAgent& crowdAgent, const Vector3& position);
  void FinishAgent(NavMeshAgent& agent, float dt);

  NavBuildSettings settings_;
  std::unique_ptr<NavMeshData> data_;
  dtNavMeshQuery* query_ = nullptr;
  dtCrowd* crowd_ = nullptr;
  int crowdCapacity_ = 0;
  bool sourcesChanged_ = true;
  bool obstaclesChanged_ = false;
  unsigned meshSerial_ = 0;
  uint64_t stepSerial_ = 0;

  std::vector<NavMeshAgent*> agents_;
  std::vector<NavMeshObstacle*> obstacles_;
  // The area mask of each crowd query filter slot; slot 0 takes every area.
  std::array<int, DT_CROWD_MAX_QUERY_FILTER_TYPE> filterMasks_{};
  int filterCount_ = 1;
  bool warnedFilters_ = false;
  std::vector<float> cornerScratch_;
  std::vector<unsigned char> cornerFlagScratch_;
  std::vector<dtPolyRef> cornerPolyScratch_;
};

}  // namespace tc
