#pragma once
// The humanoid's ragdoll: one body per main bone (hips, chest, head, both arms and legs in two parts), shaped
// from the bone's drawn box and shrunk a little so neighbours leave a gap at each pivot. About 75 kg in all,
// spread as a human's weight is. Spine, neck, hands and feet ride on their parent's body.
namespace tc {

class Ragdoll;
struct HumanoidRig;

class HumanoidRagdoll {
 public:
  // Adds the Ragdoll to the character the rig was built under; it starts kinematic, following the pose.
  static Ragdoll* Add(const HumanoidRig& rig);
};

}  // namespace tc
