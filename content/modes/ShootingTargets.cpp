/*
 * Builds the objects of a shooting level and wires them together, leaving breaking, timing and
 * firing to the components it attaches. Bottles and watermelons share one scheme: the tag
 * kTagBottle, a collider of their own and a BottleEffectController holding a switched-off Shatter
 * child. Bursts, melons, sparkle and failure notice are all built up front and switched off, with
 * a component keeping the reference through which they can be shown later. Nothing needs a fixed
 * order of calls between the three builders.
 */
#include "content/modes/ShootingTargets.h"

#include <string>

#include "content/characters/AnimatorControllers.h"
#include "content/characters/HumanoidRig.h"
#include "content/sounds/GameSounds.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SharedMeshes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "game/core/GameTags.h"
#include "game/missions/BottleEffectController.h"
#include "game/missions/ShootingController.h"
#include "game/missions/activateOBjects.h"

namespace tc {

namespace {

const Color kGlass{0.15f, 0.55f, 0.25f, 1};
const Color kCrate{0.55f, 0.4f, 0.22f, 1};
const Color kRind{0.12f, 0.42f, 0.12f, 1};
const Color kPulp{0.9f, 0.15f, 0.2f, 1};
const Color kSparkle{1.0f, 0.95f, 0.6f, 1};
const Color kShirt{0.7f, 0.2f, 0.2f, 1};
constexpr float kStandHeight = 1.0f;    // m, the top of a bottle's crate
constexpr float kBottleHeight = 0.34f;  // m
// Sizes the melon's mesh, its collider and the stacking step in WatermelonMan, so the melons still
// touch each other when it changes.
constexpr float kMelonRadius = 0.14f;   // m
constexpr int kFailSortOrder = 40;      // over the HUD

// Makes a part that is only drawn. It gets no collider, so callers that want it hit or standing
// solid add one to the returned object.
GameObject* Shape(const std::string& name, Transform* parent, const MeshPtr& mesh, const Color& color,
                  const Vector3& localPosition) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform()->SetLocalPosition(localPosition);
  o->AddComponent<MeshRenderer>(mesh, Material::Create(color));
  return o;
}

// The burst a target leaves when it breaks, switched off until then, with its sound.
GameObject* Shatter(Transform* target, const Color& color, int count) {
  GameObject* o = GameObject::Create("Shatter", target);
  auto* burst = o->AddComponent<ParticleSystem>();
  // With no steady rate, the whole count leaves at once when the object is switched on, and
  // nothing follows it.
  burst->emissionRate = 0;
  burst->startBurst = count;
  burst->startColor = color;
  burst->startLifetime = 0.9f;
  burst->startSpeed = 3;
  burst->startSize = 0.06f;
  burst->endSizeFactor = 0.6f;
  burst->endAlpha = 0;
  burst->gravityModifier = 1;
  burst->shape = ParticleShape::Sphere;
  // White leaves startColor as it is, so one recipe serves green glass and red pulp.
  auto material = Material::Create(Color::White(), BlendMode::Transparent);
  material->lit = false;
  burst->sharedMaterial = material;
  auto* sound = o->AddComponent<AudioSource>();
  sound->SetClip(GameSounds::Shared().Find("bottle_break"));
  sound->SetSpatialBlend(0.6f);
  // Switching the object on is the only trigger needed: the sound starts with the burst, without a
  // separate call to play it.
  sound->SetPlayOnAwake(true);
  o->SetActive(false);
  return o;
}

// Places a melon lift metres above the head, measured straight up in the world. It starts without
// a parent so that its position and rotation are set in world space first.
GameObject* Watermelon(int number, Transform* head, float lift) {
  GameObject* melon = GameObject::Create("Watermelon" + std::to_string(number));
  melon->SetTag(kTagBottle);
  melon->transform()->SetPosition(head->position() + Vector3(0, lift, 0));
  // Keeping the world pose leaves the melon upright at its height whatever way the head bone is
  // turned; from here on it follows the head.
  melon->transform()->SetParent(head, true);
  melon->AddComponent<MeshRenderer>(SharedMeshes::Sphere(kMelonRadius, 14), Material::Create(kRind));
  melon->AddComponent<SphereCollider>(kMelonRadius);
  melon->AddComponent<BottleEffectController>()->paticleEffect = Shatter(melon->transform(), kPulp, 40);
  melon->SetActive(false);
  return melon;
}

GameObject* FailNotice(Transform* parent) {
  Canvas* canvas = UiFactory::CreateCanvas("MissionFail", parent);
  canvas->sortOrder = kFailSortOrder;
  UiImage* band = UiFactory::CreateImage("Band", canvas->transform(), Vector4(0, 0, 0, 0.6f));
  // The anchors alone give the size, since sizeDelta is zero: full width and the middle fifth of
  // the height. On a screen 1000 units high the band runs from 400 to 600, and the text stretched
  // over it is centred on the screen.
  band->rectTransform()->anchorMin = Vector2(0, 0.4f);
  band->rectTransform()->anchorMax = Vector2(1, 0.6f);
  band->rectTransform()->sizeDelta = Vector2(0, 0);
  Text* text = UiFactory::CreateText("Text", band->transform(), "YOU SHOT THE MAN", 48);
  text->alignment = TextAnchor::MiddleCenter;
  text->color = Vector4(1, 0.3f, 0.25f, 1);
  text->rectTransform()->anchorMin = Vector2(0, 0);
  text->rectTransform()->anchorMax = Vector2(1, 1);
  text->rectTransform()->sizeDelta = Vector2(0, 0);
  canvas->gameObject()->SetActive(false);
  return canvas->gameObject();
}

}  // namespace

// position is the point on the ground under the stand. Stand and bottle are siblings under parent,
// so the stand stays when the bottle is switched off or removed. The number only goes into the
// names.
GameObject* ShootingTargets::Bottle(int number, Transform* parent, const Vector3& position) {
  GameObject* stand =
      Shape("Stand" + std::to_string(number), parent, SharedMeshes::Box(Vector3(0.5f, kStandHeight, 0.5f)),
            kCrate, position + Vector3(0, kStandHeight * 0.5f, 0));
  stand->AddComponent<BoxCollider>(Vector3(0.5f, kStandHeight, 0.5f));
  GameObject* bottle = GameObject::Create("Bottle" + std::to_string(number), parent);
  bottle->SetTag(kTagBottle);
  // Objects are placed by their centre, so the bottle is lifted by the stand and half its own
  // height: 1.0 + 0.17 = 1.17 m, which puts its base on the crate's top.
  bottle->transform()->SetLocalPosition(position + Vector3(0, kStandHeight + kBottleHeight * 0.5f, 0));
  // A little wider than the glass: at fifteen metres a bottle is a few pixels across.
  bottle->AddComponent<BoxCollider>(Vector3(0.2f, kBottleHeight + 0.06f, 0.2f));
  Transform* t = bottle->transform();
  // The parts fill kBottleHeight around the bottle's centre: the glass spans -0.17 to 0.05, the
  // shoulder rounds off its top, and the neck spans 0.07 to 0.17. Change the height and these
  // offsets must follow.
  Shape("Glass", t, SharedMeshes::Cylinder(0.05f, 0.22f, 14), kGlass, Vector3(0, -0.06f, 0));
  Shape("Shoulder", t, SharedMeshes::Sphere(0.05f, 12), kGlass, Vector3(0, 0.05f, 0));
  Shape("Neck", t, SharedMeshes::Cylinder(0.018f, 0.1f, 10), kGlass, Vector3(0, 0.12f, 0));
  bottle->AddComponent<BottleEffectController>()->paticleEffect = Shatter(t, kGlass, 30);
  return bottle;
}

// The man is placed and turned before the rig is built, because the melons and the sparkle are
// positioned from the head bone's world position.
GameObject* ShootingTargets::WatermelonMan(Transform* parent, const Vector3& position, float yaw) {
  GameObject* man = GameObject::Create("WatermelonMan", parent);
  man->SetTag(kTagMan);
  man->transform()->SetLocalPosition(position);
  man->transform()->SetLocalRotation(Quat::Euler(0, yaw, 0));
  HumanoidRigOptions looks;
  looks.shirts = {Vector4(kShirt.r, kShirt.g, kShirt.b, 1)};
  const HumanoidRig rig = HumanoidRig::Build(man->transform(), looks);
  auto* animator = man->AddComponent<Animator>(AnimatorControllers::Load("bystander"));
  // Centred at half its height, the capsule runs from the soles at 0 to 1.8 m, the man's origin
  // being at his feet.
  man->AddComponent<CapsuleCollider>(0.3f, 1.8f)->SetCenter(Vector3(0, 0.9f, 0));

  auto* show = man->AddComponent<activateOBjects>();
  show->man = animator;
  Transform* head = rig.bone(HumanoidBone::Head);
  GameObject* sparkle = GameObject::Create("Sparkle", man->transform());
  // The sparkle is a child of the man, not of the head, so it keeps its place over him while the
  // animation moves the head.
  sparkle->transform()->SetPosition(head->position() + Vector3(0, 0.3f, 0));
  auto* burst = sparkle->AddComponent<ParticleSystem>();
  // After the first 20, six a second living 0.8 s keep about five in the air for as long as the
  // sparkle is on.
  burst->emissionRate = 6;
  burst->startBurst = 20;
  burst->startColor = kSparkle;
  burst->startLifetime = 0.8f;
  burst->startSpeed = 1;
  burst->startSize = 0.05f;
  burst->endAlpha = 0;
  burst->shape = ParticleShape::Sphere;
  auto glow = Material::Create(Color::White(), BlendMode::Additive);
  glow->lit = false;
  burst->sharedMaterial = glow;
  sparkle->SetActive(false);
  show->effect.emplace_back(sparkle);
  for (int i = 0; i < kWatermelons; ++i) {
    // Each melon sits one diameter above the last: the first centre is 0.24 m over the head bone,
    // the second 0.24 + 0.28 = 0.52 m.
    show->WatermelonObjects.emplace_back(
        Watermelon(i, head, 0.24f + static_cast<float>(i) * 2 * kMelonRadius));
  }
  // The notice hangs under the level's parent, so switching the man off does not hide it.
  show->Missionfail = FailNotice(parent);
  return man;
}

GameObject* ShootingTargets::PlainGun(Transform* parent) {
  GameObject* gun = GameObject::Create("PlainGun", parent);
  GameObject* holder = GameObject::Create("Templates", gun->transform());
  // The holder is off, not the ball: the template neither falls nor shows, while its own active
  // flag stays on for copies placed elsewhere.
  holder->SetActive(false);
  GameObject* ball = Shape("Ball", holder->transform(), SharedMeshes::Sphere(0.06f, 10),
                           Color(0.8f, 0.8f, 0.85f, 1), Vector3(0));
  ball->AddComponent<SphereCollider>(0.06f);
  ball->AddComponent<Rigidbody>();
  gun->AddComponent<ShootingController>()->bulletTemplate = ball;
  return gun;
}

}  // namespace tc
