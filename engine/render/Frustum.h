#pragma once
// The six planes of a camera's view volume, for culling. Built from a clip matrix (projection * view, in
// the renderer's GL convention); planes face inward.
#include <array>

#include "engine/render/BoundsTransform.h"
#include "engine/render/Matrix4.h"

namespace tc {

class Frustum {
 public:
  explicit Frustum(const Matrix4& clipFromWorld);

  // False only when the box lies wholly outside one plane. A box near a corner of the volume may pass
  // while outside it: culling keeps a few extra objects rather than dropping a visible one.
  bool Intersects(const Bounds& box) const;
  bool Intersects(const Vector3& centre, float radius) const;  // a sphere, radius in m

 private:
  std::array<Vector4, 6> planes_;  // xyz: inward normal (unit length), w: offset (m)
};

}  // namespace tc
