#pragma once
// A plane: the points p with dot(normal, p) + distance = 0. The normal's side is the plane's positive side.
#include <glm/geometric.hpp>

#include "engine/math/MathTypes.h"

namespace tc {

struct Plane {
  Vector3 normal{0, 1, 0};  // unit length
  float distance = 0;       // m, along the normal from the plane to the origin

  Plane() = default;
  Plane(const Vector3& normalIn, float distanceIn) : normal(normalIn), distance(distanceIn) {}
  Plane(const Vector3& normalIn, const Vector3& point)
      : normal(normalIn), distance(-glm::dot(normalIn, point)) {}

  // m; positive on the normal's side.
  float GetDistanceToPoint(const Vector3& point) const { return glm::dot(normal, point) + distance; }
  bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0; }
};

}  // namespace tc
