/*
 * Turns a fixed table of bones into a tree of child objects under a character, then hangs the
 * outfit models and an optional jet pack on it. Build walks the table once from the pelvis
 * outward, and each new bone finds its parent among those already stored in the rig. The ragdoll
 * later reads the box of each main bone back from its BoneShape, so a size changed here also
 * changes the falling body. The returned rig holds plain pointers to the objects made.
 */
#include "content/characters/HumanoidRig.h"

#include <string>

#include "content/characters/HumanoidProportions.h"
#include "content/characters/JetPack.h"
#include "engine/anim/BoneShape.h"
#include "engine/anim/BoneShapeRenderer.h"
#include "engine/anim/OutfitVariant.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace tc {
namespace {

namespace P = HumanoidProportions;

// One row per bone. A parent's row must stand above its children's, because Build looks the parent
// up in what it has made so far.
struct BoneLayout {
  HumanoidBone bone;
  HumanoidBone parent;  // Count for the character itself
  Vector3 offset;       // m, from the parent
  // Full edge lengths, not half extents. The head bone sits at 0.96 + 0.10 + 0.18 + 0.26 + 0.08 =
  // 1.58 m, and its 0.22 m box, centred 0.11 m higher, ends at the 1.80 m crown.
  Vector3 box;          // m
  // For a limb this is about half its length down -Y: an upper leg's 0.44 m box centred at -0.21
  // spans +0.01 to -0.43, 1 cm past the knee at -0.42.
  Vector3 centre;       // m, in the bone's frame
  const char* material;
};

// Limb boxes hang below their joint and reach a little past the next one, so the joints show no gaps when
// they bend. Sleeves end at the elbows and the hands and head are bare.
const BoneLayout kBones[] = {
    {HumanoidBone::Hips, HumanoidBone::Count, P::kHips, {0.34f, 0.20f, 0.22f}, {0, -0.02f, 0}, "trousers"},
    {HumanoidBone::Spine, HumanoidBone::Hips, P::kSpine, {0.31f, 0.20f, 0.19f}, {0, 0.09f, 0}, "shirt"},
    {HumanoidBone::Chest, HumanoidBone::Spine, P::kChest, {0.38f, 0.28f, 0.22f}, {0, 0.13f, 0}, "shirt"},
    {HumanoidBone::Neck, HumanoidBone::Chest, P::kNeck, {0.10f, 0.10f, 0.10f}, {0, 0.04f, 0}, "skin"},
    {HumanoidBone::Head, HumanoidBone::Neck, P::kHead, {0.19f, 0.22f, 0.21f}, {0, 0.11f, 0.01f}, "skin"},
    {HumanoidBone::LeftUpperArm,
     HumanoidBone::Chest,
     {-P::kShoulderX, P::kShoulderY, 0},
     {0.10f, 0.31f, 0.10f},
     {0, -0.145f, 0},
     "shirt"},
    {HumanoidBone::LeftLowerArm,
     HumanoidBone::LeftUpperArm,
     {0, -P::kUpperArm, 0},
     {0.085f, 0.27f, 0.085f},
     {0, -0.13f, 0},
     "skin"},
    {HumanoidBone::LeftHand,
     HumanoidBone::LeftLowerArm,
     {0, -P::kLowerArm, 0},
     {0.04f, P::kHand, 0.08f},
     {0, -P::kHand / 2, 0},
     "skin"},
    {HumanoidBone::RightUpperArm,
     HumanoidBone::Chest,
     {P::kShoulderX, P::kShoulderY, 0},
     {0.10f, 0.31f, 0.10f},
     {0, -0.145f, 0},
     "shirt"},
    {HumanoidBone::RightLowerArm,
     HumanoidBone::RightUpperArm,
     {0, -P::kUpperArm, 0},
     {0.085f, 0.27f, 0.085f},
     {0, -0.13f, 0},
     "skin"},
    {HumanoidBone::RightHand,
     HumanoidBone::RightLowerArm,
     {0, -P::kLowerArm, 0},
     {0.04f, P::kHand, 0.08f},
     {0, -P::kHand / 2, 0},
     "skin"},
    {HumanoidBone::LeftUpperLeg,
     HumanoidBone::Hips,
     {-P::kHipX, P::kHipY, 0},
     {0.15f, 0.44f, 0.15f},
     {0, -0.21f, 0},
     "trousers"},
    {HumanoidBone::LeftLowerLeg,
     HumanoidBone::LeftUpperLeg,
     {0, -P::kUpperLeg, 0},
     {0.11f, 0.42f, 0.11f},
     {0, -0.2f, 0},
     "trousers"},
    {HumanoidBone::LeftFoot,
     HumanoidBone::LeftLowerLeg,
     {0, -P::kLowerLeg, 0},
     {P::kFootWidth, P::kAnkleHeight, P::kHeelBack + P::kToeFront},
     {0, -P::kAnkleHeight / 2, (P::kToeFront - P::kHeelBack) / 2},
     "shoes"},
    {HumanoidBone::RightUpperLeg,
     HumanoidBone::Hips,
     {P::kHipX, P::kHipY, 0},
     {0.15f, 0.44f, 0.15f},
     {0, -0.21f, 0},
     "trousers"},
    {HumanoidBone::RightLowerLeg,
     HumanoidBone::RightUpperLeg,
     {0, -P::kUpperLeg, 0},
     {0.11f, 0.42f, 0.11f},
     {0, -0.2f, 0},
     "trousers"},
    {HumanoidBone::RightFoot,
     HumanoidBone::RightLowerLeg,
     {0, -P::kLowerLeg, 0},
     {P::kFootWidth, P::kAnkleHeight, P::kHeelBack + P::kToeFront},
     {0, -P::kAnkleHeight / 2, (P::kToeFront - P::kHeelBack) / 2},
     "shoes"},
};

// Makes one model per colour, named by label and index ("Shirt 0", "Shirt 1"). The result keeps
// the order of the colours, so an index means the same in both lists. An empty list makes no
// models.
std::vector<GameObject*> Variants(Transform* outfits, const char* label, const char* slot,
                                  const std::vector<Vector4>& colours) {
  std::vector<GameObject*> made;
  for (size_t i = 0; i < colours.size(); ++i) {
    GameObject* model = GameObject::Create(std::string(label) + " " + std::to_string(i), outfits);
    model->AddComponent<OutfitVariant>(slot, colours[i]);
    // Only the first model starts active, so a slot never begins with two variants showing.
    model->SetActive(i == 0);
    made.push_back(model);
  }
  return made;
}

}  // namespace

HumanoidRig HumanoidRig::Build(Transform* character, const HumanoidRigOptions& options) {
  HumanoidRig rig;
  const std::vector<std::string>& names = HumanoidBoneNames();
  for (const BoneLayout& layout : kBones) {
    // A row placed above its parent's would read a null pointer here, since bones starts out all
    // null.
    Transform* parent = layout.parent == HumanoidBone::Count ? character : rig.bone(layout.parent);
    GameObject* bone = GameObject::Create(names[static_cast<size_t>(BoneIndex(layout.bone))], parent);
    bone->transform()->SetLocalPosition(layout.offset);
    bone->AddComponent<BoneShape>(layout.box, layout.centre, layout.material);
    // Stored under the same index that picked the name, and before the next row, which may be a
    // child of this bone.
    rig.bones[static_cast<size_t>(BoneIndex(layout.bone))] = bone->transform();
  }
  Transform* outfits = GameObject::Create("Outfits", character)->transform();
  rig.skins = Variants(outfits, "Skin", "skin", options.skins);
  rig.shirts = Variants(outfits, "Shirt", "shirt", options.shirts);
  rig.trousers = Variants(outfits, "Trousers", "trousers", options.trousers);
  // Needs the chest from the loop above. Hung there, the pack follows the torso; without the
  // option, rig.jetPack stays null.
  if (options.jetPack) rig.jetPack = JetPack::Build(rig.bone(HumanoidBone::Chest));
  BoneShapeRenderer::Attach(character);
  return rig;
}

}  // namespace tc
