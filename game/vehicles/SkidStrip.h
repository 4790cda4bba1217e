#pragma once
// The marks a pair of tyres leaves on the road: a point laid on each track every kSpacing metres, the newest
// kMaxPoints kept, and the dynamic mesh rebuilt from vertex arrays whenever a point is added (one quad strip
// per track, the oldest marks fading out toward the tail). It lives on the object that draws the mesh; the
// car that leaves the marks holds a Ref to it and lays its rear tyres' contact points as it goes.
#include <cstddef>
#include <deque>

#include "engine/core/Behaviour.h"
#include "engine/math/MathTypes.h"
#include "engine/render/Mesh.h"

namespace tc {

class SkidStrip : public Behaviour {
  TC_COMPONENT(SkidStrip)

 public:
  static constexpr size_t kMaxPoints = 120;  // points kept along each track
  static constexpr float kSpacing = 0.5f;    // m between points
  static constexpr float kWidth = 0.25f;     // m, one tyre's mark

  MeshPtr mesh;  // shared with the object's renderer

  // The tyres' points, laid once the left tyre is kSpacing from the last point it laid.
  void Lay(const Vector3& left, const Vector3& right);

  size_t pointCount() const { return left_.size(); }  // per track

 private:
  void Rebuild();

  std::deque<Vector3> left_, right_;  // m, oldest first
};

}  // namespace tc
