#include "content/prefabs/PedestrianPrefab.h"

#include <string>

#include "content/characters/AnimatorControllers.h"
#include "content/characters/HumanoidRagdoll.h"
#include "content/characters/HumanoidRig.h"
#include "content/city/CityBuilder.h"
#include "content/city/CityPickupsBuilder.h"
#include "content/prefabs/GunPrefabs.h"
#include "content/prefabs/MeshPart.h"
#include "content/sounds/GameSounds.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Ragdoll.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SharedMeshes.h"
#include "game/core/GameLayers.h"
#include "game/core/GameTags.h"
#include "game/npc/AICharacterControl.h"
#include "game/npc/StatusInGame.h"
#include "kits/motor/FootstepSounds.h"
#include "kits/motor/ThirdPersonCharacter.h"
#include "kits/weapons/WeaponLauncher.h"

namespace tc {
namespace {

constexpr float kCapsuleRadius = 0.3f;    // m
constexpr float kCapsuleHeight = 1.8f;    // m, the rig's height
constexpr float kAgentRadius = 0.35f;     // m, the room people leave each other
constexpr float kAgentAcceleration = 12;  // m/s²: a fright turns into a run within half a second
constexpr float kFistRadius = 0.1f;       // m
constexpr float kFist = 0.08f;            // m down the hand from the wrist
constexpr float kStepInterval = 0.55f;    // m of step cycle per footstep
constexpr float kVoiceRange = 30;         // m, where a cry fades out
constexpr float kBagLift = 0.35f;         // m above the ground, as the city's bags

const Color kGunGrip{0.25f, 0.17f, 0.1f, 1};
const Color kLeather{0.2f, 0.13f, 0.08f, 1};

Color Rgb(const Vector4& v) { return Color(v.x, v.y, v.z, 1); }

// Hair on top and at the back of the head (the head's box is 0.19 × 0.22 × 0.21 m, its centre 0.11 m up).
void AddHair(Transform* head, const PedestrianLook& look) {
  MeshPart("Hair", head, SharedMeshes::Box(Vector3(0.205f, 0.06f, 0.225f)), Rgb(look.hair),
           Vector3(0, 0.205f, 0));
  MeshPart("HairBack", head, SharedMeshes::Box(Vector3(0.2f, 0.12f, 0.05f)), Rgb(look.hair),
           Vector3(0, 0.15f, -0.09f));
}

void AddCap(Transform* head, const PedestrianLook& look) {
  GameObject* cap = MeshPart("Cap", head, SharedMeshes::Cylinder(0.11f, 0.07f, 14), Rgb(look.capColor),
                             Vector3(0, 0.245f, 0));
  MeshPart("Peak", cap->transform(), SharedMeshes::Box(Vector3(0.18f, 0.015f, 0.09f)), Rgb(look.capColor),
           Vector3(0, -0.03f, 0.13f));
  MeshPart("Badge", cap->transform(), SharedMeshes::Box(Vector3(0.04f, 0.035f, 0.01f)),
           Color(0.85f, 0.7f, 0.2f, 1), Vector3(0, 0, 0.11f));
}

// A pistol in its holster on the right hip, grip up.
void AddHolster(Transform* hips) {
  GameObject* holster = MeshPart("Holster", hips, SharedMeshes::Box(Vector3(0.05f, 0.16f, 0.09f)), kLeather,
                                 Vector3(0.2f, -0.06f, 0));
  MeshPart("HolsteredGrip", holster->transform(), SharedMeshes::Box(Vector3(0.028f, 0.07f, 0.045f)), kGunGrip,
           Vector3(0, 0.1f, 0));
}

// A street fighter's knife, drawn when he is provoked: a short blade out of the bottom of his fist.
GameObject* Knife(Transform* hand) {
  GameObject* knife = GameObject::Create("Knife", hand);
  knife->transform()->SetLocalPosition(Vector3(0, -kFist, 0.02f));
  MeshPart("Handle", knife->transform(), SharedMeshes::Box(Vector3(0.025f, 0.1f, 0.03f)), kGunGrip,
           Vector3(0));
  MeshPart("Blade", knife->transform(), SharedMeshes::Box(Vector3(0.008f, 0.03f, 0.14f)),
           Color(0.75f, 0.77f, 0.8f, 1), Vector3(0, -0.035f, 0.08f));
  knife->SetActive(false);
  return knife;
}

GameObject* MoneyBagTemplate(Transform* parent) {
  GameObject* bag = GameObject::Create("MoneyBag", parent);
  bag->SetTag(kTagMoney);
  auto* reach = bag->AddComponent<SphereCollider>(CityPickupsBuilder::kBagReach);
  reach->SetTrigger(true);
  reach->SetCenter(Vector3(0, kBagLift, 0));
  MeshPart("Sack", bag->transform(), SharedMeshes::Sphere(0.28f, 14), Color(0.3f, 0.55f, 0.22f, 1),
           Vector3(0, kBagLift, 0));
  MeshPart("Neck", bag->transform(), SharedMeshes::Cylinder(0.09f, 0.14f, 10), Color(0.85f, 0.7f, 0.2f, 1),
           Vector3(0, kBagLift + 0.3f, 0));
  bag->SetActive(false);
  return bag;
}

void AddFists(const HumanoidRig& rig) {
  for (HumanoidBone hand : {HumanoidBone::LeftHand, HumanoidBone::RightHand}) {
    GameObject* fist =
        GameObject::Create(hand == HumanoidBone::LeftHand ? "LeftFist" : "RightFist", rig.bone(hand));
    fist->SetTag(kTagEnemyFightingOrgan);
    fist->SetLayer(kLayerHumans);
    fist->transform()->SetLocalPosition(Vector3(0, -kFist, 0));
    fist->AddComponent<SphereCollider>(kFistRadius)->SetTrigger(true);
  }
}

bool Armed(CharacterAction role) {
  return role == CharacterAction::Shooter || role == CharacterAction::PoliceMan ||
         role == CharacterAction::PoliceManStatic;
}

float StoppingDistance(CharacterAction role) {
  if (role == CharacterAction::Fighter) return PedestrianPrefab::kFighterReach;
  if (Armed(role)) return PedestrianPrefab::kGunmanReach;
  return PedestrianPrefab::kWanderStop;
}

}  // namespace

GameObject* PedestrianPrefab::Build(CharacterAction role, int look, const Vector3& position, float yaw,
                                    Transform* parent) {
  // The scene's weapon kit first, awake: made under the deferred activation below, a second kit would be
  // made for each gun before the first one woke.
  WeaponKitPool();
  Engine& engine = Engine::Current();
  const DeferredActivationScope deferred(engine);
  const PedestrianLook dress = Look(role, look);

  GameObject* person = GameObject::Create("Pedestrian", parent);
  person->SetTag(kTagHuman);
  person->SetLayer(kLayerHumans);
  person->transform()->SetPositionAndRotation(position, Quat::Euler(0, yaw, 0));

  HumanoidRigOptions options;
  options.skins = {dress.skin};
  options.shirts = {dress.shirt};
  options.trousers = {dress.trousers};
  const HumanoidRig rig = HumanoidRig::Build(person->transform(), options);
  // Broader or slimmer through the hips and chest; the legs keep their length so the soles stay down.
  for (HumanoidBone b : {HumanoidBone::Hips, HumanoidBone::Chest}) {
    rig.bone(b)->SetLocalScale(Vector3(dress.width, 1, dress.width));
  }
  Transform* head = rig.bone(HumanoidBone::Head);
  AddHair(head, dress);
  if (dress.cap) AddCap(head, dress);
  if (dress.holster) AddHolster(rig.bone(HumanoidBone::Hips));
  auto* animator = person->AddComponent<Animator>(AnimatorControllers::Load("pedestrian"));
  animator->SetBool("rifle", role == CharacterAction::Shooter);  // a gunman's long gun, aimed two-handed

  auto* capsule = person->AddComponent<CapsuleCollider>(kCapsuleRadius, kCapsuleHeight);
  capsule->SetCenter(Vector3(0, kCapsuleHeight * 0.5f, 0));
  auto* body = person->AddComponent<Rigidbody>();
  body->SetKinematic(true);
  body->SetFreezeRotation(true);

  const GameSounds& sounds = GameSounds::Shared();
  auto* deathVoice = person->AddComponent<AudioSource>();
  deathVoice->SetSpatialBlend(1);
  deathVoice->SetMaxDistance(kVoiceRange);
  auto* handsUpVoice = person->AddComponent<AudioSource>();
  handsUpVoice->SetSpatialBlend(1);
  handsUpVoice->SetMaxDistance(kVoiceRange);
  // Police bark an order; everyone else cries out in fright.
  handsUpVoice->SetClip(
      sounds.Find(Armed(role) && role != CharacterAction::Shooter ? "shout_hands_up" : "cry_hands_up"));
  auto* footsteps = person->AddComponent<FootstepSounds>();
  footsteps->landClips = sounds.Variants("step_land");
  footsteps->stepInterval = kStepInterval;
  person->AddComponent<ThirdPersonCharacter>();

  auto* agent = person->AddComponent<NavMeshAgent>();
  agent->SetSpeed(kWalkSpeed);
  agent->SetAcceleration(kAgentAcceleration);
  agent->SetRadius(kAgentRadius);
  agent->SetHeight(kCapsuleHeight);
  agent->SetStoppingDistance(StoppingDistance(role));
  agent->SetAreaMask(kCityPedestrianAreas);

  Ragdoll* ragdoll = HumanoidRagdoll::Add(rig);
  AddFists(rig);
  person->AddComponent<StatusInGame>();

  auto* control = person->AddComponent<AICharacterControl>();
  control->charaterAction = role;
  control->playerRoot = ragdoll->bodyRoot() ? ragdoll->bodyRoot()->transform() : nullptr;
  control->forcePoint = ragdoll->body(0);
  control->audioSource = handsUpVoice;
  control->deathVoice = deathVoice;
  control->deathSoundClips = sounds.Variants("death_cry");
  control->moneyBag = MoneyBagTemplate(person->transform());
  control->blood = WeaponTemplate("Blood");
  if (Armed(role)) {
    // The gun aims at a point the decisions keep on the hero's chest.
    GameObject* aim = GameObject::Create("TargetFinder", person->transform());
    control->targetFinder = aim->transform();
    const EnemyGunKind kind = role == CharacterAction::Shooter ? EnemyGunKind::Rifle : EnemyGunKind::Pistol;
    if (WeaponLauncher* gun = AddEnemyGun(rig.bone(HumanoidBone::RightHand)->gameObject(), aim, kind)) {
      gun->gameObject()->SetActive(false);
      control->weapon = gun;
      control->WeaponObj = gun->gameObject();
    }
  }
  if (role == CharacterAction::Fighter) control->WeaponObj = Knife(rig.bone(HumanoidBone::RightHand));
  if (dress.height != 1) person->transform()->SetLocalScale(Vector3(dress.height));
  return person;
}

}  // namespace tc
