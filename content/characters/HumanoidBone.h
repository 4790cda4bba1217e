#pragma once
// The bones of the humanoid rig, in the order of its bone list (poses are indexed by it), and their object
// names. Hips is the root bone: the one a pose may move. The character faces +Z with +X on its right, so
// its left limbs sit at negative x.
#include <string>
#include <vector>

namespace tc {

enum class HumanoidBone : int {
  Hips,
  Spine,
  Chest,
  Neck,
  Head,
  LeftUpperArm,
  LeftLowerArm,
  LeftHand,
  RightUpperArm,
  RightLowerArm,
  RightHand,
  LeftUpperLeg,
  LeftLowerLeg,
  LeftFoot,
  RightUpperLeg,
  RightLowerLeg,
  RightFoot,
  Count
};

inline constexpr int kHumanoidBoneCount = static_cast<int>(HumanoidBone::Count);

enum class Side { Left, Right };

// Object names of the bones, indexed by HumanoidBone.
const std::vector<std::string>& HumanoidBoneNames();
inline int BoneIndex(HumanoidBone bone) { return static_cast<int>(bone); }

}  // namespace tc
