/*
 * Keeps a queue of timed points, oldest at the front, and turns it into a ribbon on request.
 * LateUpdate feeds the object's position to Advance, the one place that adds or expires points;
 * BuildGeometry only reads what Advance left.
 */
#include "engine/render/TrailRenderer.h"

#include <glm/geometric.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

namespace tc {

Material& TrailRenderer::material() { return ownMaterial_.From(sharedMaterial); }

void TrailRenderer::Advance(double now, const Vector3& head) {
  head_ = head;
  while (!points_.empty() && now - points_.front().birth >= time) points_.pop_front();
  // Expiry has already run by now, so a trail that stops emitting still fades out.
  if (!emitting) return;
  if (points_.empty() || glm::distance(points_.back().position, head) >= minVertexDistance) {
    points_.push_back({head, now});
  }
}

void TrailRenderer::BuildGeometry(double now, const EffectView& view, EffectMesh& out) const {
  // Newest first: the object, then the points back to the oldest.
  std::vector<Vector3> world;
  std::vector<double> births;
  world.reserve(points_.size() + 1);
  if (emitting) {
    world.push_back(head_);
    births.push_back(now);
  }
  for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
    // A point left at the head this very frame would coincide with it and make a segment without
    // direction.
    if (!world.empty() && glm::distance(world.back(), it->position) < 1e-5f) continue;
    world.push_back(it->position);
    births.push_back(it->birth);
  }
  if (world.size() < 2) return;
  const std::vector<float> u = LineRenderer::TexCoords(world, LineTextureMode::Stretch);
  std::vector<RibbonPoint> points(world.size());
  for (size_t i = 0; i < world.size(); ++i) {
    const float age = time > 0 ? static_cast<float>((now - births[i]) / time) : 1.0f;
    // With time 0.5, a point born 0.2 s ago gets t = 0.4, so a width going from 0.3 to 0 is 0.18
    // there.
    const float t = age < 0 ? 0 : (age > 1 ? 1 : age);
    points[i] = {world[i], startWidth + (endWidth - startWidth) * t, Color::Lerp(startColor, endColor, t),
                 u[i]};
  }
  out.AddRibbon(points, view);
}

void TrailRenderer::LateUpdate() { Advance(Time::timeAsDouble(), transform()->position()); }

void TrailRenderer::OnEnable() {
  points_.clear();
  head_ = transform()->position();
  RenderRegistry::Get().trails.Add(this, slot_);
}

void TrailRenderer::OnDisable() { RenderRegistry::Get().trails.Remove(slot_); }

}  // namespace tc
