#pragma once
// A fading strip behind a moving object (flight trails). While emitting, the object leaves a point each
// time it has moved minVertexDistance from the last one; each point lives `time` seconds of game time, so
// the trail stands still while the game is paused. The strip runs from the object (start width and colour)
// to the oldest point (end width and colour). Switching the trail on again starts it afresh.
#include <deque>

#include "engine/core/Behaviour.h"
#include "engine/render/Color.h"
#include "engine/render/EffectMesh.h"
#include "engine/render/Material.h"
#include "engine/render/RenderRegistry.h"

namespace tc {

class TrailRenderer : public Behaviour {
  TC_COMPONENT(TrailRenderer)

 public:
  float time = 0.5f;               // s a point lives
  float minVertexDistance = 0.1f;  // m between points
  float startWidth = 0.3f;         // m at the object
  float endWidth = 0.0f;           // m at the oldest point
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  bool emitting = true;
  MaterialPtr sharedMaterial;  // null: plain unlit white

  struct Point {
    Vector3 position;  // m, world
    double birth;      // s of game time
  };

  Material& material();
  void Clear() { points_.clear(); }
  const std::deque<Point>& points() const { return points_; }
  int positionCount() const { return static_cast<int>(points_.size()); }

  // Ages the points to `now` (s of game time) and, while emitting, leaves one at head (m, world) when it
  // has moved far enough. LateUpdate calls this with the object's position.
  void Advance(double now, const Vector3& head);
  // The strip as seen from view at game time now (s), appended to out.
  void BuildGeometry(double now, const EffectView& view, EffectMesh& out) const;

  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::deque<Point> points_;
  Vector3 head_{0.0f};  // m, where the object is now: the strip's first point while emitting
  RegistrySlot slot_;
  OwnedMaterial ownMaterial_;
};

}  // namespace tc
