#pragma once
// The bones of one animated character: maps a rig's bone names to the transforms below the character's
// object and writes poses into them. Each bone's rest placement is taken when it is bound; a pose rotates a
// bone from its rest rotation and moves only the root bone (bone 0) away from its rest position.
#include <string>
#include <vector>

#include "engine/anim/Pose.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace tc {

class Transform;

class Skeleton {
 public:
  // Finds every named bone below root (root itself included), depth first; the first of a name wins. Bones
  // that are not found are left out of posing, with one warning that lists them. Binding a posed character
  // takes its current placement as rest, so bind before the first pose is written.
  void Bind(Transform* root, const std::vector<std::string>& boneNames);
  void Clear();
  bool bound() const { return bound_; }
  int boneCount() const { return static_cast<int>(bones_.size()); }
  Transform* bone(int index) const;  // null for a bone that was not found or is gone
  int foundCount() const;

  // Writes pose into the bones; bones the pose does not cover stay as they are.
  void Apply(const Pose& pose) const;

 private:
  std::vector<Ref<Transform>> bones_;
  std::vector<Vector3> restPositions_;     // m, local
  std::vector<Quaternion> restRotations_;  // local
  bool bound_ = false;
};

}  // namespace tc
