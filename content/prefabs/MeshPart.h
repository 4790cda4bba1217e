#pragma once
// One visible piece of a prefab: a child object with a mesh in a plain colour, placed in its parent's space.
// The hero and the city's people are dressed from these pieces (guns, hair, caps, holsters).
#include <string>

#include "engine/math/Quat.h"
#include "engine/render/Color.h"
#include "engine/render/Mesh.h"

namespace tc {

class GameObject;
class Transform;

GameObject* MeshPart(const std::string& name, Transform* parent, const MeshPtr& mesh, const Color& color,
                     const Vector3& localPosition, const Quaternion& localRotation = Quat::Euler(0, 0, 0));

}  // namespace tc
