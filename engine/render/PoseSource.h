#pragma once
// Where the renderer asks for the placement to draw an object at. Physics bodies that interpolate between
// steps answer with their interpolated pose; everything else is drawn where its Transform is. The renderer
// asks once per drawn object per frame, after LateUpdate.
#include "engine/math/MathTypes.h"

namespace tc {

class Transform;

class PoseSource {
 public:
  virtual ~PoseSource() = default;
  // The position (m) and rotation to draw transform's object at this frame; false to use the Transform.
  virtual bool PoseToDraw(const Transform& transform, Vector3& position, Quaternion& rotation) const = 0;
};

}  // namespace tc
