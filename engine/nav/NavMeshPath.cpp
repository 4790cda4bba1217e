/*
 * Sums the distances between neighbouring corners; a path with fewer than two gives 0.
 */
#include "engine/nav/NavMeshPath.h"

#include <glm/geometric.hpp>

namespace tc {

float NavMeshPath::Length() const {
  float length = 0;
  for (size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
  return length;
}

}  // namespace tc
