#pragma once
// Which lights a view draws with: the sun (the brightest enabled directional light) and the point and spot
// lights that can reach what the camera sees, nearest first, up to the quality level's count.
#include <span>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/render/Frustum.h"

namespace tc {

class Light;

struct LightSelection {
  // Null when no directional light is on.
  static const Light* Sun(std::span<Light* const> lights);
  // Lights that are on (intensity above 0, range above 0) and whose sphere of reach meets the frustum,
  // ordered by how far the eye (m, world) is from that sphere, at most maxCount.
  static std::vector<const Light*> Local(std::span<Light* const> lights, const Frustum& frustum,
                                         const Vector3& eye, int maxCount);
};

}  // namespace tc
