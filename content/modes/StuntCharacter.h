#pragma once
// The stunt mode's stunt performer: a humanoid in a stunt suit beside the course, with the stunt animator
// (content/data/animators/stunt.json), whose events play his sequence through CharacterStuntControl
// (run, turn right, land, idle, and again), and a spark effect that the landing puts out.
#include "engine/math/MathTypes.h"

namespace tc {

class GameObject;
class Transform;

GameObject* BuildStuntCharacter(Transform* parent, const Vector3& localPosition, float yaw);

}  // namespace tc
