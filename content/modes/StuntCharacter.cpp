/*
 * Assembles the stunt performer: a humanoid rig in a red and white suit, the "stunt" animator, and
 * a translucent sphere for the sparks. CharacterStuntControl ties them together, holding the
 * animator and the spark object. The rig has to come first, because the sparks hang on one of its
 * bones.
 */
#include "content/modes/StuntCharacter.h"

#include "content/characters/AnimatorControllers.h"
#include "content/characters/HumanoidRig.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/CharacterStuntControl.h"

namespace tc {
namespace {

constexpr float kSparkRadius = 0.25f;  // m
constexpr Color kSpark{1, 0.75f, 0.2f, 0.8f};

}  // namespace

GameObject* BuildStuntCharacter(Transform* parent, const Vector3& localPosition, float yaw) {
  GameObject* performer = GameObject::Create("StuntCharacter", parent);
  performer->transform()->SetLocalPosition(localPosition);
  performer->transform()->SetLocalRotation(Quat::Euler(0, yaw, 0));
  HumanoidRigOptions suit;
  suit.shirts = {{0.85f, 0.1f, 0.1f, 1}};
  suit.trousers = {{0.95f, 0.95f, 0.95f, 1}};
  const HumanoidRig rig = HumanoidRig::Build(performer->transform(), suit);
  auto* animator = performer->AddComponent<Animator>(AnimatorControllers::Load("stunt"));
  // Parented to the hips, the sparks travel with the animated body rather than staying at the
  // performer's origin. They start switched on.
  GameObject* sparks = GameObject::Create("StuntSparks", rig.bone(HumanoidBone::Hips));
  sparks->AddComponent<MeshRenderer>(MeshFactory::Sphere(kSparkRadius),
                                     Material::Create(kSpark, BlendMode::Transparent));
  auto* stunt = performer->AddComponent<CharacterStuntControl>();
  stunt->anim = animator;
  stunt->particle = sparks;
  return performer;
}

}  // namespace tc
