#pragma once
// How the crowd of agents is set up: steering flags, avoidance quality and the per-agent parameters Detour
// takes. One place, so that the benchmark's bare DetourCrowd runs exactly the agents NavMeshAgent runs.
#include <DetourCrowd.h>

namespace tc {

struct NavCrowdAgentShape {
  float radius = 0.3f;        // m, for avoiding other agents (the mesh is shrunk by the build radius)
  float height = 1.8f;        // m
  float speed = 3.5f;         // m/s
  float acceleration = 8.0f;  // m/s²
  int filterIndex = 0;        // the crowd's query filter (area mask) slot
};

class NavCrowdConfig {
 public:
  // The agent's largest radius the crowd plans its neighbour grid for (m).
  static constexpr float kMaxAgentRadius = 1.0f;
  // Avoidance samples velocities on 2 rings of 5 directions refined twice: Detour's middle setting, smooth
  // enough for pedestrians and a third of the cost of the finest.
  static void ConfigureAvoidance(dtCrowd& crowd);
  static dtCrowdAgentParams AgentParams(const NavCrowdAgentShape& shape);
};

}  // namespace tc
