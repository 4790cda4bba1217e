#include "engine/render/BoundsTransform.h"

#include <glm/common.hpp>

namespace tc {

Bounds TransformBounds(const Bounds& local, const Matrix4& m) {
  Bounds out;
  out.center = Vector3(m * Vector4(local.center, 1));
  // Each world half extent is the sum of the box's half extents projected on that world axis.
  for (int axis = 0; axis < 3; ++axis) {
    out.extents[axis] = glm::abs(m[0][axis]) * local.extents.x + glm::abs(m[1][axis]) * local.extents.y +
                        glm::abs(m[2][axis]) * local.extents.z;
  }
  return out;
}

}  // namespace tc
