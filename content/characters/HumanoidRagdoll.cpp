#include "content/characters/HumanoidRagdoll.h"

#include "content/characters/HumanoidRig.h"
#include "engine/anim/BoneShape.h"
#include "engine/anim/Ragdoll.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace tc {
namespace {

struct BodyLayout {
  HumanoidBone bone;
  HumanoidBone parent;  // Count: the root body
  Ragdoll::Shape shape;
  float mass;   // kg
  float swing;  // degrees either way from the pose at the fall
  float twist;  // degrees either way about the bone
};

using B = HumanoidBone;
using S = Ragdoll::Shape;

// Parents come before their children, as Ragdoll::AddBody needs.
constexpr BodyLayout kBodies[] = {
    {B::Hips, B::Count, S::Box, 14, 0, 0},
    {B::Chest, B::Hips, S::Box, 22, 30, 20},
    {B::Head, B::Chest, S::Box, 6, 40, 45},
    {B::LeftUpperArm, B::Chest, S::Capsule, 2.5f, 80, 40},
    {B::LeftLowerArm, B::LeftUpperArm, S::Capsule, 2, 70, 10},
    {B::RightUpperArm, B::Chest, S::Capsule, 2.5f, 80, 40},
    {B::RightLowerArm, B::RightUpperArm, S::Capsule, 2, 70, 10},
    {B::LeftUpperLeg, B::Hips, S::Capsule, 8, 60, 20},
    {B::LeftLowerLeg, B::LeftUpperLeg, S::Capsule, 4.5f, 70, 5},
    {B::RightUpperLeg, B::Hips, S::Capsule, 8, 60, 20},
    {B::RightLowerLeg, B::RightUpperLeg, S::Capsule, 4.5f, 70, 5},
};

constexpr float kShrink = 0.85f;  // of the drawn box, so shapes do not touch at the pivots

}  // namespace

Ragdoll* HumanoidRagdoll::Add(const HumanoidRig& rig) {
  Transform* hips = rig.bone(B::Hips);
  if (!hips || !hips->parent()) return nullptr;
  auto* ragdoll = hips->parent()->gameObject()->AddComponent<Ragdoll>();
  int index[kHumanoidBoneCount];
  for (int& i : index) i = -1;
  for (const BodyLayout& layout : kBodies) {
    Transform* bone = rig.bone(layout.bone);
    const BoneShape* shape = bone->gameObject()->GetComponent<BoneShape>();
    const Vector3 box = shape ? shape->size : Vector3(0.1f);
    const Vector3 centre = shape ? shape->center : Vector3(0);
    // A limb's capsule runs along its length (the bone's y) and is as thick as the box's thinner side.
    const Vector3 size = layout.shape == S::Capsule
                             ? Vector3(0.5f * std::min(box.x, box.z) * kShrink, box.y * kShrink, 0)
                             : box * kShrink;
    const int parent = layout.parent == B::Count ? -1 : index[BoneIndex(layout.parent)];
    index[BoneIndex(layout.bone)] =
        ragdoll->AddBody(bone, layout.shape, size, centre, layout.mass, parent, {layout.swing, layout.twist});
  }
  return ragdoll;
}

}  // namespace tc
