/*
 * Holds a line's points and turns them into a camera-facing ribbon. BuildGeometry works on a
 * world-space copy, closes it if looped, derives texture coordinates and width and colour
 * fractions from TexCoords, and passes the result to EffectMesh::AddRibbon.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace tc {

// A negative count empties the line instead of wrapping to a huge size.
void LineRenderer::SetPositionCount(int count) { positions.resize(static_cast<size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, const Vector3& position) {
  if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions[static_cast<size_t>(index)] : Vector3(0.0f);
}

void LineRenderer::SetPositions(std::span<const Vector3> points) {
  positions.assign(points.begin(), points.end());
}

Material& LineRenderer::material() { return ownMaterial_.From(sharedMaterial); }

// For points at distances 0, 1 and 4 along the line, Stretch gives 0, 0.25, 1 and RepeatPerSegment
// gives 0, 1, 2; other modes keep the distance itself.
std::vector<float> LineRenderer::TexCoords(std::span<const Vector3> points, LineTextureMode mode) {
  std::vector<float> u(points.size(), 0.0f);
  float travelled = 0;
  for (size_t i = 1; i < points.size(); ++i) {
    travelled += glm::distance(points[i - 1], points[i]);
    u[i] = mode == LineTextureMode::RepeatPerSegment ? static_cast<float>(i) : travelled;
  }
  if (mode == LineTextureMode::Stretch) {
    for (size_t i = 1; i < u.size(); ++i) {
      // A line of zero length spreads its points evenly instead of dividing by nothing.
      u[i] = travelled > 0 ? u[i] / travelled : static_cast<float>(i) / static_cast<float>(u.size() - 1);
    }
  }
  return u;
}

void LineRenderer::BuildGeometry(const EffectView& view, EffectMesh& out) const {
  if (positions.size() < 2) return;
  std::vector<Vector3> world(positions);
  if (!useWorldSpace) {
    for (Vector3& p : world) p = transform()->TransformPoint(p);
  }
  // Added before the coordinates are computed, so the closing segment counts toward the length and
  // the repeated point gets the end width and colour.
  if (loop) world.push_back(world.front());
  const std::vector<float> u = TexCoords(world, textureMode);
  // Width and colour run from start to end by distance along the line.
  const std::vector<float> along = TexCoords(world, LineTextureMode::Stretch);
  std::vector<RibbonPoint> points(world.size());
  for (size_t i = 0; i < world.size(); ++i) {
    const float t = along[i];
    points[i] = {world[i], startWidth + (endWidth - startWidth) * t, Color::Lerp(startColor, endColor, t),
                 u[i]};
  }
  out.AddRibbon(points, view);
}

void LineRenderer::OnEnable() { RenderRegistry::Get().lines.Add(this, slot_); }
void LineRenderer::OnDisable() { RenderRegistry::Get().lines.Remove(slot_); }

}  // namespace tc
