#include "engine/render/EffectMesh.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace tc {
namespace {

Vector3 ToEye(const Vector3& p, const EffectView& view) {
  return view.orthographic ? -view.forward : view.eye - p;
}

// A unit vector across the ribbon at p: perpendicular to the ribbon and to the line of sight.
Vector3 Across(const Vector3& along, const Vector3& p, const EffectView& view) {
  Vector3 side = glm::cross(along, ToEye(p, view));
  float length = glm::length(side);
  if (length < 1e-6f) {
    // Looking straight down the ribbon: any side will do, the camera's up keeps it steady.
    side = glm::cross(along, view.up);
    length = glm::length(side);
    if (length < 1e-6f) return {1, 0, 0};
  }
  return side / length;
}

}  // namespace

void EffectMesh::AddRibbon(std::span<const RibbonPoint> points, const EffectView& view) {
  if (points.size() < 2) return;
  const auto first = static_cast<uint32_t>(vertices.size());
  const size_t n = points.size();
  for (size_t i = 0; i < n; ++i) {
    const Vector3 prev = points[i == 0 ? 0 : i - 1].position;
    const Vector3 next = points[i + 1 < n ? i + 1 : n - 1].position;
    Vector3 along = next - prev;
    const float length = glm::length(along);
    along = length > 1e-6f ? along / length : Vector3(0, 0, 1);
    const Vector3 half = Across(along, points[i].position, view) * (points[i].width * 0.5f);
    const Color32 c = points[i].color.ToColor32();
    vertices.push_back({points[i].position - half, {points[i].u, 0}, c});
    vertices.push_back({points[i].position + half, {points[i].u, 1}, c});
  }
  for (uint32_t i = 0; i + 1 < n; ++i) {
    const uint32_t a = first + 2 * i;
    for (uint32_t k : {a, a + 1, a + 2, a + 2, a + 1, a + 3}) indices.push_back(k);
  }
}

void EffectMesh::AddBillboard(const Vector3& centre, float size, float rotation, Color32 color,
                              const EffectView& view) {
  // The quad lies in the plane facing the eye, spanned by the camera's right and up.
  Vector3 normal = ToEye(centre, view);
  const float distance = glm::length(normal);
  normal = distance > 1e-6f ? normal / distance : -view.forward;
  Vector3 right = glm::cross(view.up, normal);
  if (glm::length(right) < 1e-6f) right = glm::cross(Vector3(0, 0, 1), normal);
  right = glm::normalize(right);
  const Vector3 up = glm::cross(normal, right);
  const float c = std::cos(rotation) * size * 0.5f, s = std::sin(rotation) * size * 0.5f;
  const Vector3 r = right * c + up * s, u = up * c - right * s;
  const auto first = static_cast<uint32_t>(vertices.size());
  vertices.push_back({centre - r - u, {0, 0}, color});
  vertices.push_back({centre + r - u, {1, 0}, color});
  vertices.push_back({centre + r + u, {1, 1}, color});
  vertices.push_back({centre - r + u, {0, 1}, color});
  for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(first + k);
}

}  // namespace tc
