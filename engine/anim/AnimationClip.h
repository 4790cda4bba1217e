#pragma once
// A clip: a pose as a function of normalised time (0 at its start, 1 at its end), with its natural length
// and the movement it gives the character when root motion is on. Clips are made by code (procedural poses),
// so the length is only how long one pass takes at speed 1: the pose is the same function of normalised
// time whatever the length a state plays it at.
#include <functional>
#include <string>

#include "engine/anim/Pose.h"
#include "engine/math/MathTypes.h"

namespace tc {

struct AnimationClip {
  std::string name;
  float length = 1;  // s, one pass at speed 1
  bool loop = false;
  // Root motion while the clip plays at its own length: velocity in the character's own frame (m/s, +Z
  // ahead) and turning speed about its up axis (degrees/s, positive turns toward its right).
  Vector3 rootVelocity{0, 0, 0};
  float rootTurnSpeed = 0;
  // Writes the bones the clip moves into pose, which arrives at rest sized to the rig's bone count;
  // normalizedTime is already wrapped (looping) or clamped (not looping) into 0..1.
  std::function<void(float normalizedTime, Pose& pose)> sample;
};

}  // namespace tc
