#pragma once
// Builds the humanoid rig under a character's object: the bone hierarchy as child objects with the
// proportions of HumanoidProportions (1.80 m tall, soles at y = 0 of the character), a BoneShape on every
// bone, and the outfit variants (skins, shirts, trousers) as child models of which the first of each is
// shown. The hero also wears a jet pack on his back, which his second animator folds and unfolds.
//
// Hierarchy: Hips -> Spine -> Chest -> Neck -> Head; Chest -> {Left,Right}UpperArm -> LowerArm -> Hand;
// Hips -> {Left,Right}UpperLeg -> LowerLeg -> Foot. Outfits sit under "Outfits" below the character.
#include <array>
#include <vector>

#include "content/characters/HumanoidBone.h"
#include "engine/math/MathTypes.h"

namespace tc {

class GameObject;
class Transform;

struct HumanoidRigOptions {
  // One outfit model per colour (linear RGBA); the outfit controller picks among them by number.
  std::vector<Vector4> skins{{0.80f, 0.62f, 0.50f, 1}};
  std::vector<Vector4> shirts{{0.20f, 0.35f, 0.75f, 1}};
  std::vector<Vector4> trousers{{0.15f, 0.15f, 0.20f, 1}};
  bool jetPack = false;
};

// What Build made. The pointers are for the caller's set-up right after building (prefab code hands the
// outfit lists to the outfit controller); keep Refs to hold any of them longer.
struct HumanoidRig {
  std::array<Transform*, kHumanoidBoneCount> bones{};
  std::vector<GameObject*> skins;
  std::vector<GameObject*> shirts;
  std::vector<GameObject*> trousers;
  GameObject* jetPack = nullptr;

  Transform* bone(HumanoidBone b) const { return bones[static_cast<size_t>(BoneIndex(b))]; }

  static HumanoidRig Build(Transform* character, const HumanoidRigOptions& options = {});
};

}  // namespace tc
