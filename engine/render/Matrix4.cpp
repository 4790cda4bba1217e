/*
 * Scales each column of the rotation, which equals rotation * scale without a full matrix product,
 * and puts the position in the last column.
 */
#include "engine/render/Matrix4.h"

#include <glm/gtc/quaternion.hpp>

namespace tc {

Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  const glm::mat3 r = glm::mat3_cast(rotation);
  Matrix4 m(1.0f);
  m[0] = Vector4(r[0] * scale.x, 0);
  m[1] = Vector4(r[1] * scale.y, 0);
  m[2] = Vector4(r[2] * scale.z, 0);
  m[3] = Vector4(position, 1);
  return m;
}

}  // namespace tc
