/*
 * Sun keeps the brightest directional light in one pass; Local filters the other types by reach,
 * sorts them by gap and cuts the list. Both return the caller's own pointers.
 */
#include "engine/render/LightSelection.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"

namespace tc {

const Light* LightSelection::Sun(std::span<Light* const> lights) {
  const Light* sun = nullptr;
  for (const Light* l : lights) {
    if (l->type != LightType::Directional || l->intensity <= 0) continue;
    // Strictly greater, so of equally bright lights the first in the span wins.
    if (!sun || l->intensity > sun->intensity) sun = l;
  }
  return sun;
}

std::vector<const Light*> LightSelection::Local(std::span<Light* const> lights, const Frustum& frustum,
                                                const Vector3& eye, int maxCount) {
  struct Candidate {
    const Light* light;
    float gap;  // m from the eye to the edge of the light's reach; negative inside it
  };
  std::vector<Candidate> candidates;
  for (const Light* l : lights) {
    if (l->type == LightType::Directional || l->intensity <= 0 || l->range <= 0) continue;
    const Vector3 at = l->transform()->position();
    if (!frustum.Intersects(at, l->range)) continue;
    // With range 10, a light 4 m away has gap -6 and goes before one 12 m away with gap 2.
    candidates.push_back({l, glm::distance(eye, at) - l->range});
  }
  // Stable, so lights with equal gaps keep their span order and the cut at maxCount falls the same
  // way for the same input.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.gap < b.gap; });
  std::vector<const Light*> out;
  for (const Candidate& c : candidates) {
    // Tested before adding, so a maxCount of 0 or less gives an empty list.
    if (static_cast<int>(out.size()) >= maxCount) break;
    out.push_back(c.light);
  }
  return out;
}

}  // namespace tc
