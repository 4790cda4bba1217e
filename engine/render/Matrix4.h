#pragma once
// The renderer's 4x4 matrix (column major, glm) and the placement matrix of an object.
#include <glm/mat4x4.hpp>

#include "engine/math/MathTypes.h"

namespace tc {

using Matrix4 = glm::mat4;

// Translation * rotation * scale: the world matrix of an object placed at position (m) with rotation and
// scale.
Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

}  // namespace tc
