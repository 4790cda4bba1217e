#pragma once
// The building blocks of the mode contents: drawn solid boxes, trigger volumes and bare markers, each a child
// of a parent (null: a root of the active scene). Positions are local to the parent (m), yaws in degrees.
#include <string>

#include "engine/math/MathTypes.h"
#include "engine/render/Color.h"

namespace tc {

class GameObject;
class Transform;

// An object with a placement only: spawn points, starts, roots of groups.
GameObject* Marker(const std::string& name, Transform* parent, const Vector3& position = Vector3(0.0f),
                   float yawDegrees = 0);
// A drawn box with a solid collider, turned by yaw and tilted by pitch (degrees, + lifts the far end).
GameObject* SolidBox(const std::string& name, Transform* parent, const Vector3& position, const Vector3& size,
                     Color color, float yawDegrees = 0, float pitchDegrees = 0);
// An undrawn trigger volume with a tag.
GameObject* TriggerBox(const std::string& name, const std::string& tag, Transform* parent,
                       const Vector3& position, const Vector3& size);

}  // namespace tc
