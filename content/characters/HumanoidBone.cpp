/*
 * Supplies the humanoid rig's bone names as one shared list, built on first use.
 */
#include "content/characters/HumanoidBone.h"

namespace tc {

const std::vector<std::string>& HumanoidBoneNames() {
  // Must keep the order of HumanoidBone, whose values index it.
  static const std::vector<std::string> names = {
      "Hips",         "Spine",    "Chest",         "Neck",          "Head",      "LeftUpperArm",
      "LeftLowerArm", "LeftHand", "RightUpperArm", "RightLowerArm", "RightHand", "LeftUpperLeg",
      "LeftLowerLeg", "LeftFoot", "RightUpperLeg", "RightLowerLeg", "RightFoot"};
  return names;
}

}  // namespace tc
