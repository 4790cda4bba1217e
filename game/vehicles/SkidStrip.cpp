/*
 * Turns two rows of tyre contact points into one mesh of flat ribbons. Lay() filters and stores
 * the points, drops the oldest pair when the rows are full and then has Rebuild() regenerate all
 * the vertex arrays. Both rows grow and shrink together, and Rebuild() depends on that equal
 * length.
 */
#include "game/vehicles/SkidStrip.h"

#include <glm/geometric.hpp>
#include <vector>

namespace tc {

void SkidStrip::Lay(const Vector3& left, const Vector3& right) {
  if (!left_.empty() && glm::length(left - left_.back()) < kSpacing) return;
  // A little above the road, so the marks never fight its surface for depth.
  left_.push_back(left + Vector3(0, 0.02f, 0));
  right_.push_back(right + Vector3(0, 0.02f, 0));
  if (left_.size() > kMaxPoints) {
    left_.pop_front();
    right_.pop_front();
  }
  Rebuild();
}

void SkidStrip::Rebuild() {
  // One point makes no quad, and n - 1 would be a zero divisor in the fade below.
  if (!mesh || left_.size() < 2) return;
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Color32> colors;
  std::vector<uint32_t> triangles;
  const size_t n = left_.size();
  vertices.reserve(n * 4);
  for (const std::deque<Vector3>* track : {&left_, &right_}) {
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    for (size_t i = 0; i < n; ++i) {
      const Vector3& p = (*track)[i];
      // The end points have one neighbour, so they stand in for the missing one and the direction
      // becomes one-sided.
      const Vector3& next = (*track)[i + 1 < n ? i + 1 : i];
      const Vector3& prev = (*track)[i > 0 ? i - 1 : i];
      Vector3 along = next - prev;
      // Dropping the slope keeps the ribbon's width level.
      along.y = 0;
      const Vector3 side =
          glm::length(along) > 1e-4f ? glm::normalize(glm::cross(Vector3(0, 1, 0), along)) : Vector3(1, 0, 0);
      vertices.push_back(p - side * (kWidth / 2));
      vertices.push_back(p + side * (kWidth / 2));
      // Older marks fade out toward the tail.
      const auto alpha = static_cast<uint8_t>(200.0f * static_cast<float>(i) / static_cast<float>(n - 1));
      // With n = 5 the alphas run 0, 50, 100, 150, 200.
      colors.push_back({20, 20, 20, alpha});
      colors.push_back({20, 20, 20, alpha});
      normals.push_back({0, 1, 0});
      normals.push_back({0, 1, 0});
    }
    // n points give n - 1 quads. For base 0 the first is 0, 2, 1 and 1, 2, 3; with 120 points the
    // second track's base is 240.
    for (uint32_t i = 0; i + 1 < n; ++i) {
      const uint32_t a = base + 2 * i;
      triangles.insert(triangles.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
  }
  mesh->SetVertices(std::move(vertices));
  mesh->SetNormals(std::move(normals));
  mesh->SetColors(std::move(colors));
  mesh->SetTriangles(std::move(triangles));
  mesh->RecalculateBounds();
}

}  // namespace tc
