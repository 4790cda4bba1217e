/*
 * Turns an agent's shape into Detour's per-agent parameters and tunes the crowd's avoidance. The
 * two functions meet in preset slot 0: one rewrites it and the other points agents at it, so the
 * index must change in both.
 */
#include "engine/nav/NavCrowdConfig.h"

namespace tc {

void NavCrowdConfig::ConfigureAvoidance(dtCrowd& crowd) {
  dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(0);
  params.velBias = 0.5f;
  params.adaptiveDivs = 5;
  params.adaptiveRings = 2;
  params.adaptiveDepth = 2;
  crowd.setObstacleAvoidanceParams(0, &params);
}

dtCrowdAgentParams NavCrowdConfig::AgentParams(const NavCrowdAgentShape& shape) {
  dtCrowdAgentParams params{};
  params.radius = shape.radius;
  params.height = shape.height;
  params.maxAcceleration = shape.acceleration;
  params.maxSpeed = shape.speed;
  // Neighbours and walls within 12 radii are considered; the path is straightened over 30 radii.
  params.collisionQueryRange = shape.radius * 12.0f;
  // The default 0.3 m radius gives 9 m here and 3.6 m for the query range above.
  params.pathOptimizationRange = shape.radius * 30.0f;
  params.separationWeight = 2.0f;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                       DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  params.obstacleAvoidanceType = 0;
  params.queryFilterType = static_cast<unsigned char>(shape.filterIndex);
  params.userData = nullptr;
  return params;
}

}  // namespace tc
