#include "content/prefabs/HeroPrefab.h"

#include <string>

#include "content/Catalogue.h"
#include "content/characters/AnimatorControllers.h"
#include "content/characters/HumanoidRig.h"
#include "content/prefabs/GunPrefabs.h"
#include "content/prefabs/HeroOutfits.h"
#include "content/prefabs/HeroWorldReach.h"
#include "content/prefabs/MagicEffects.h"
#include "content/prefabs/MeshPart.h"
#include "content/sounds/GameSounds.h"
#include "content/textures/RopeTexture.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/core/GameLayers.h"
#include "game/core/GameTags.h"
#include "game/missions/ArrowManager.h"
#include "game/player/FightController.h"
#include "game/player/FootStepController.h"
#include "game/player/HealthController.h"
#include "game/player/RopeThrowController.h"
#include "game/player/SwimmingController.h"
#include "game/player/ThirdPersonUserControl.h"
#include "game/vehicles/DriveVehicle.h"
#include "kits/motor/FootstepSounds.h"
#include "kits/motor/ThirdPersonCharacter.h"

namespace tc {

namespace {

constexpr float kCapsuleRadius = 0.3f;      // m
constexpr float kCapsuleHeight = 1.8f;      // m, the rig's height
constexpr float kBodyMass = 80;             // kg
constexpr float kFeetTriggerRadius = 0.2f;  // m, reaches ankle-deep water only
constexpr float kStepInterval = 0.55f;      // m of step cycle per footstep
constexpr float kSwimVolume = 0.7f;

// The rope and the flight.
constexpr float kRopeWidth = 0.07f;   // m
constexpr float kRopeSpeed = 25;      // m/s along the rope between 0.6 and 50 m from the wall
constexpr float kFlightSpeed = 6;     // free flight: 18 m/s climbing, 6 m/s on a turn, 24 degrees/s turns
constexpr float kProbeHeight = 0.1f;  // m above the soles: the probes clear a roof's edge with his feet
constexpr float kProbeAhead = 0.25f;  // m ahead of his axis, at the front of the capsule
constexpr float kProbeSide = 0.3f;    // m to each side

const Color kGunMetal{0.12f, 0.12f, 0.13f, 1};
const Color kGunGrip{0.25f, 0.17f, 0.1f, 1};
const Color kFlash{1.0f, 0.75f, 0.3f, 1};
const Color kIron{0.3f, 0.3f, 0.32f, 1};

// A glowing quad and a short-lived point light at the barrel's end, hidden until a shot.
GameObject* MuzzleFlash(Transform* gun, float barrelEnd) {
  GameObject* flash = GameObject::Create("MuzzleFlash", gun);
  flash->transform()->SetLocalPosition(Vector3(0, 0, barrelEnd));
  auto material = Material::Create(kFlash, BlendMode::Additive);
  material->lit = false;
  material->cullBackFaces = false;
  material->emission = kFlash;
  auto* quad = flash->AddComponent<MeshRenderer>(MeshFactory::Quad(0.14f, 0.14f), material);
  quad->castShadows = false;
  auto* light = flash->AddComponent<Light>();
  light->type = LightType::Point;
  light->color = kFlash;
  light->intensity = 2;
  light->range = 3;
  flash->SetActive(false);
  return flash;
}

// The hand's bone runs down its -Y toward the fingers, with the knuckles along Z. A held gun's barrel
// follows the fingers and its top faces the back of the hand's +Z, so with the arm raised to aim the gun
// points ahead upright, and with the arm hanging it points at the ground.
const Quaternion kGunInHand = Quat::LookRotation(Vector3(0, -1, 0), Vector3(0, 0, 1));
constexpr float kFist = 0.08f;  // m down the hand from the wrist, where the grip sits

struct GunModel {
  GameObject* gun;
  GameObject* flash;
};

GunModel BuildGun(int number, Transform* hand) {
  const CatalogueGun& kind = Catalogue::Get().guns[static_cast<size_t>(number)];
  GameObject* gun = GameObject::Create(kind.name, hand);
  gun->transform()->SetLocalPosition(Vector3(0, -kFist, 0));
  gun->transform()->SetLocalRotation(kGunInHand);
  Transform* t = gun->transform();
  float barrelEnd = 0;
  switch (number) {
    case 0:  // pistol: a short slide over a grip
      MeshPart("Slide", t, MeshFactory::Box(Vector3(0.03f, 0.04f, 0.18f)), kGunMetal,
               Vector3(0, 0.03f, 0.05f));
      MeshPart("Grip", t, MeshFactory::Box(Vector3(0.028f, 0.1f, 0.04f)), kGunGrip, Vector3(0, -0.02f, 0));
      barrelEnd = 0.14f;
      break;
    case 1:  // rifle: long barrel, body and stock
      MeshPart("Body", t, MeshFactory::Box(Vector3(0.05f, 0.08f, 0.4f)), kGunMetal, Vector3(0, 0.03f, 0.12f));
      MeshPart("Barrel", t, MeshFactory::Cylinder(0.012f, 0.35f, 10), kGunMetal, Vector3(0, 0.05f, 0.49f),
               Quat::Euler(90, 0, 0));
      MeshPart("Stock", t, MeshFactory::Box(Vector3(0.045f, 0.1f, 0.22f)), kGunGrip,
               Vector3(0, 0.01f, -0.19f));
      MeshPart("Grip", t, MeshFactory::Box(Vector3(0.03f, 0.09f, 0.04f)), kGunGrip, Vector3(0, -0.03f, 0));
      barrelEnd = 0.67f;
      break;
    case 2:  // SMG: compact body, magazine below
      MeshPart("Body", t, MeshFactory::Box(Vector3(0.045f, 0.07f, 0.26f)), kGunMetal,
               Vector3(0, 0.03f, 0.08f));
      MeshPart("Barrel", t, MeshFactory::Cylinder(0.01f, 0.1f, 10), kGunMetal, Vector3(0, 0.04f, 0.26f),
               Quat::Euler(90, 0, 0));
      MeshPart("Magazine", t, MeshFactory::Box(Vector3(0.025f, 0.14f, 0.035f)), kGunMetal,
               Vector3(0, -0.06f, 0.1f));
      MeshPart("Grip", t, MeshFactory::Box(Vector3(0.03f, 0.08f, 0.035f)), kGunGrip, Vector3(0, -0.03f, 0));
      barrelEnd = 0.31f;
      break;
    default:  // shotgun: thick barrel and pump
      MeshPart("Barrel", t, MeshFactory::Cylinder(0.02f, 0.55f, 12), kGunMetal, Vector3(0, 0.05f, 0.3f),
               Quat::Euler(90, 0, 0));
      MeshPart("Pump", t, MeshFactory::Cylinder(0.026f, 0.16f, 12), kGunGrip, Vector3(0, 0.02f, 0.35f),
               Quat::Euler(90, 0, 0));
      MeshPart("Stock", t, MeshFactory::Box(Vector3(0.045f, 0.1f, 0.3f)), kGunGrip, Vector3(0, 0.0f, -0.12f));
      barrelEnd = 0.58f;
      break;
  }
  GameObject* flash = MuzzleFlash(t, barrelEnd);
  gun->SetActive(false);
  return {gun, flash};
}

// A bar with a weight at each end, along the object's X.
GameObject* Weights(const std::string& name, Transform* hand, float barLength, float plateRadius,
                    const Vector3& localPosition, const Quaternion& localRotation) {
  GameObject* root = GameObject::Create(name, hand);
  root->transform()->SetLocalPosition(localPosition);
  root->transform()->SetLocalRotation(localRotation);
  Transform* t = root->transform();
  MeshPart("Bar", t, MeshFactory::Cylinder(0.015f, barLength, 10), kIron, Vector3(0), Quat::Euler(0, 0, 90));
  for (float side : {-1.0f, 1.0f}) {
    MeshPart(side < 0 ? "PlateLeft" : "PlateRight", t, MeshFactory::Cylinder(plateRadius, 0.04f, 16), kIron,
             Vector3(side * (barLength * 0.5f - 0.04f), 0, 0), Quat::Euler(0, 0, 90));
  }
  root->SetActive(false);
  return root;
}

std::shared_ptr<AudioClip> SwimClip() { return GameSounds::Shared().Find("swim"); }

// --- The steps of Build, in the order they run. Each adds to the hero and its children only; component
// order on the hero matters (the first animator is the body's), so a new step goes where it belongs.

// The humanoid rig with the jet pack, and its two animators.
HumanoidRig AddRig(GameObject* hero) {
  HumanoidRigOptions rigOptions = OutfitsOfTheCharacters();
  rigOptions.jetPack = true;
  HumanoidRig rig = HumanoidRig::Build(hero->transform(), rigOptions);
  // The body's animator first: the motor and the controller take the first one they find.
  hero->AddComponent<Animator>(AnimatorControllers::Load("hero"));
  hero->AddComponent<Animator>(AnimatorControllers::Load("jet"));
  return rig;
}

// The capsule and the rigid body, upright whatever hits him.
void AddBody(GameObject* hero) {
  auto* capsule = hero->AddComponent<CapsuleCollider>(kCapsuleRadius, kCapsuleHeight);
  capsule->SetCenter(Vector3(0, kCapsuleHeight * 0.5f, 0));
  auto* body = hero->AddComponent<Rigidbody>();
  body->SetMass(kBodyMass);
  body->SetFreezeRotation(true);
}

// The character motor with his voice and footsteps.
void AddMotor(GameObject* hero) {
  auto* voice = hero->AddComponent<AudioSource>();
  voice->SetSpatialBlend(1);
  auto* footsteps = hero->AddComponent<FootstepSounds>();
  const GameSounds& sounds = GameSounds::Shared();
  footsteps->landClips = sounds.Variants("step_land");
  footsteps->waterClips = sounds.Variants("step_water");
  footsteps->stepInterval = kStepInterval;
  hero->AddComponent<ThirdPersonCharacter>();
}

ThirdPersonUserControl* AddUserControl(GameObject* hero) {
  auto* control = hero->AddComponent<ThirdPersonUserControl>();
  control->normalSpeed = HeroPrefab::kNormalSpeed;
  control->fastSpeed = HeroPrefab::kFastSpeed;
  return control;
}

// One gun model and muzzle flash per gun number, in the right hand, all hidden.
void AddGuns(ThirdPersonUserControl* control, const HumanoidRig& rig) {
  Transform* rightHand = rig.bone(HumanoidBone::RightHand);
  const std::vector<CatalogueGun>& guns = Catalogue::Get().guns;
  for (int gun = 0; gun < HeroPrefab::kGunCount && gun < static_cast<int>(guns.size()); ++gun) {
    const GunModel model = BuildGun(gun, rightHand);
    control->GunsObjects.emplace_back(model.gun);
    control->firMuzzules.push_back({model.flash, guns[static_cast<size_t>(gun)].fireRate});
  }
}

// The gym equipment by the controller's numbering: 0 and 1 the dumbbells, 2 the barbell.
void AddGym(ThirdPersonUserControl* control, const HumanoidRig& rig) {
  Transform* rightHand = rig.bone(HumanoidBone::RightHand);
  Transform* leftHand = rig.bone(HumanoidBone::LeftHand);
  // Dumbbells lie along the knuckles, in the fist; the barbell runs from the right fist across to the left.
  const Quaternion alongKnuckles = Quat::Euler(0, 90, 0);
  const Quaternion acrossBody = Quat::Euler(0, 0, 0);
  control->gymEquipment.emplace_back(
      Weights("DumbbellLeft", leftHand, 0.3f, 0.06f, Vector3(0, -kFist, 0), alongKnuckles));
  control->gymEquipment.emplace_back(
      Weights("DumbbellRight", rightHand, 0.3f, 0.06f, Vector3(0, -kFist, 0), alongKnuckles));
  control->gymEquipment.emplace_back(
      Weights("Barbell", rightHand, 1.6f, 0.16f, Vector3(-0.25f, -kFist, 0), acrossBody));
}

// The looping swimming sound, switched on by the controller while he swims forward or right.
void AddSwimmingSound(GameObject* hero, ThirdPersonUserControl* control) {
  GameObject* swim = GameObject::Create("SwimmingSound", hero->transform());
  auto* swimSource = swim->AddComponent<AudioSource>();
  swimSource->SetClip(SwimClip());
  swimSource->SetLoop(true);
  swimSource->SetPlayOnAwake(true);
  swimSource->SetVolume(kSwimVolume);
  swimSource->SetSpatialBlend(1);
  swim->SetActive(false);
  control->swimingSoundSource = swim;
}

// A small trigger at the feet: ankle-deep water makes the footsteps splash.
void AddFeetWaterTrigger(GameObject* hero) {
  GameObject* feet = GameObject::Create("FeetWaterTrigger", hero->transform());
  feet->SetLayer(kLayerPlayer);
  feet->transform()->SetLocalPosition(Vector3(0, kFeetTriggerRadius * 0.5f, 0));
  feet->AddComponent<SphereCollider>(kFeetTriggerRadius)->SetTrigger(true);
  feet->AddComponent<FootStepController>();
}

// Deep water: he swims in the harbour and in pools, climbs the quay's ladders and drowns in pools.
void AddSwimming(GameObject* hero) { hero->AddComponent<SwimmingController>(); }

// The guide arrow floats over his head. It stays hidden until the tutorial guide has a point to show.
void AddGuideArrow(GameObject* hero) {
  GameObject* arrow = GameObject::Create("GuideArrow", hero->transform());
  arrow->transform()->SetLocalPosition(Vector3(0, 2.35f, 0));
  const Color arrowGreen{0.2f, 0.9f, 0.3f, 1};
  MeshPart("Shaft", arrow->transform(), MeshFactory::Box(Vector3(0.08f, 0.08f, 0.45f)), arrowGreen,
           Vector3(0, 0, -0.1f));
  MeshPart("Head", arrow->transform(), MeshFactory::Box(Vector3(0.22f, 0.08f, 0.16f)), arrowGreen,
           Vector3(0, 0, 0.18f), Quat::Euler(0, 45, 0));
  arrow->SetActive(false);
  hero->AddComponent<ArrowManager>()->arrow = arrow;
}

// Fists and feet that land blows (triggers tagged "fightingOrgan" on the hand and foot bones), the kick's
// own hit volume ("Kick") at the kicking (right) foot, off until a kick, and the controllers of fighting
// and health.
void AddFightAndHealth(GameObject* hero, const HumanoidRig& rig) {
  constexpr float kFistRadius = 0.09f;  // m
  constexpr float kFootRadius = 0.1f;   // m
  constexpr float kKickRadius = 0.3f;   // m, generous: a kick need not be aimed to the centimetre
  const auto organ = [](const char* name, Transform* bone, float radius, float down) {
    GameObject* o = GameObject::Create(name, bone);
    o->SetTag(kTagFightingOrgan);
    o->SetLayer(kLayerPlayer);
    o->transform()->SetLocalPosition(Vector3(0, -down, 0));
    auto* sphere = o->AddComponent<SphereCollider>(radius);
    sphere->SetTrigger(true);
    return sphere;
  };
  organ("LeftFist", rig.bone(HumanoidBone::LeftHand), kFistRadius, kFist);
  organ("RightFist", rig.bone(HumanoidBone::RightHand), kFistRadius, kFist);
  organ("LeftFoot", rig.bone(HumanoidBone::LeftFoot), kFootRadius, 0);
  organ("RightFoot", rig.bone(HumanoidBone::RightFoot), kFootRadius, 0);
  SphereCollider* kick = organ("KickCollider", rig.bone(HumanoidBone::RightFoot), kKickRadius, 0);
  kick->gameObject()->SetTag(kTagKick);  // people take a kick's extra damage by this tag
  kick->SetEnabled(false);

  auto* fight = hero->AddComponent<FightController>();
  const GameSounds& sounds = GameSounds::Shared();
  fight->punchSound = sounds.Variants("punch");
  fight->kickSound = sounds.Variants("kick");
  fight->KickCollider = kick;
  hero->AddComponent<HealthController>();
}

// --- the rope and flight controller's parts

GameObject* Marker(const char* name, Transform* parent, const Vector3& localPosition) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform()->SetLocalPosition(localPosition);
  return o;
}

MaterialPtr Unlit(const Color& color, BlendMode blend) {
  auto material = Material::Create(color, blend);
  material->lit = false;
  material->cullBackFaces = false;
  return material;
}

// The rope line, drawn from the hand while it is out; its texture tiles by the controller (twice a metre).
LineRenderer* AddRopeLine(Transform* hero) {
  GameObject* rope = GameObject::Create("RopeLine", hero);
  auto* line = rope->AddComponent<LineRenderer>();
  line->startWidth = kRopeWidth;
  line->endWidth = kRopeWidth;
  auto material = Unlit(Color::White(), BlendMode::Opaque);
  material->mainTexture = RopeTexture::Make();
  line->sharedMaterial = material;
  line->SetPositions(std::vector<Vector3>{Vector3(0), Vector3(0)});
  return line;
}

// Two pale blue streaks from the jet pack's nozzles, shown while he flies.
GameObject* AddTrails(const HumanoidRig& rig) {
  Transform* pack = rig.jetPack ? rig.jetPack->transform() : rig.bone(HumanoidBone::Chest);
  GameObject* trails = GameObject::Create("Trails", pack);
  auto material = Unlit(Color::White(), BlendMode::Additive);
  for (float side : {-1.0f, 1.0f}) {
    GameObject* nozzle = Marker(side < 0 ? "TrailLeft" : "TrailRight", trails->transform(),
                                Vector3(side * 0.09f, -0.19f, -0.02f));
    auto* trail = nozzle->AddComponent<TrailRenderer>();
    trail->time = 0.2f;
    trail->minVertexDistance = 0.2f;
    trail->startWidth = 0.08f;
    trail->endWidth = 0;
    trail->startColor = Color(0.55f, 0.85f, 1.0f, 0.9f);
    trail->endColor = Color(0.3f, 0.5f, 1.0f, 0);
    trail->sharedMaterial = material;
  }
  trails->SetActive(false);
  return trails;
}

// The hook left on a pulled human or vehicle where the rope caught it: a template, copied at each pull.
GameObject* AddPullMarkerTemplate(Transform* hero) {
  GameObject* hook = GameObject::Create("RopeHook", hero);
  auto* mesh = hook->AddComponent<MeshRenderer>(MeshFactory::Box(Vector3(0.1f, 0.1f, 0.1f)),
                                                Material::Create(Color(0.2f, 0.2f, 0.22f, 1)));
  mesh->castShadows = false;
  hook->SetActive(false);
  return hook;
}

// A burst of sparks in front of him when his flight ends against a wall.
GameObject* AddWallHitSparks(Transform* hero) {
  GameObject* sparks = Marker("WallHitSparks", hero, Vector3(0, 1.2f, 0.6f));
  auto* burst = sparks->AddComponent<ParticleSystem>();
  burst->emissionRate = 0;
  burst->startColor = Color(1.0f, 0.85f, 0.45f, 1);
  burst->startLifetime = 0.5f;
  burst->startSpeed = 4;
  burst->startSize = 0.12f;
  burst->endSizeFactor = 0.2f;
  burst->endAlpha = 0;
  burst->gravityModifier = 1;
  burst->shape = ParticleShape::Sphere;
  burst->sharedMaterial = Unlit(Color::White(), BlendMode::Additive);
  burst->playOnAwake = false;  // the controller bursts it
  sparks->SetActive(false);
  return sparks;
}

// The rope and flight controller with what it needs: the hand the rope leaves from, the probes (low at the
// front, so the forward probe clears the roof's edge only once his feet do), the rope line, the trails, the
// pull marker and the wall-hit sparks.
RopeThrowController* AddRopeThrow(GameObject* hero, const HumanoidRig& rig) {
  Transform* t = hero->transform();
  auto* rope = hero->AddComponent<RopeThrowController>();
  rope->throwPoint =
      Marker("ThrowPoint", rig.bone(HumanoidBone::RightHand), Vector3(0, -kFist, 0))->transform();
  rope->wallDistaneChecker =
      Marker("WallDistanceChecker", t, Vector3(0, kProbeHeight, kProbeAhead))->transform();
  rope->leftRaycaster = Marker("LeftRaycaster", t, Vector3(-kProbeSide, kProbeHeight, 0))->transform();
  rope->rightRaycaster = Marker("RightRaycaster", t, Vector3(kProbeSide, kProbeHeight, 0))->transform();
  rope->layer = LayerMask::Of(kLayerDefault) | LayerMask::Of(kLayerBuilding) | LayerMask::Of(kLayerHumans) |
                LayerMask::Of(kLayerVehicles) | LayerMask::Of(kLayerRopeSurface);
  rope->deltaTimeMultiplier = kRopeSpeed;
  rope->speed = kFlightSpeed;
  rope->RopeThrowSnd = GameSounds::Shared().Find("rope_throw");
  rope->lineRender = AddRopeLine(t);
  rope->Trails = AddTrails(rig);
  rope->hitObjTemplate = AddPullMarkerTemplate(t);
  rope->hitParticle = AddWallHitSparks(t);
  return rope;
}

// The magic: the four effect templates under a switched-off holder (copies wake and play, the templates
// never do), their spawn points and the point ahead he casts toward. Spawn points by the casts' poses:
// the ball between the pushing palms, the laser at the outstretched right hand, the slam on the ground
// where the fists come down, the nova at the chest.
void AddMagic(GameObject* hero, RopeThrowController* caster) {
  GameObject* templates = GameObject::Create("MagicEffectTemplates", hero->transform());
  templates->SetActive(false);
  for (GameObject* effect : MagicEffects::Build(templates->transform()))
    caster->magicParticleEffects.emplace_back(effect);
  const Vector3 spawnPoints[MagicEffects::kCount] = {
      {0, 1.3f, 0.75f}, {0.25f, 1.42f, 0.6f}, {0, 0.05f, 1.1f}, {0, MagicEffects::kNovaHeight, 0}};
  for (int i = 0; i < MagicEffects::kCount; ++i) {
    GameObject* point = GameObject::Create("MagicSpawnPoint" + std::to_string(i), hero->transform());
    point->transform()->SetLocalPosition(spawnPoints[i]);
    caster->particlesSpawnPoints.emplace_back(point->transform());
  }
  GameObject* lookAt = GameObject::Create("MagicLookAtPoint", hero->transform());
  lookAt->transform()->SetLocalPosition(Vector3(0, 1.42f, 12));
  caster->lookAtPoint = lookAt->transform();
}

}  // namespace

GameObject* HeroPrefab::Build(const Vector3& position, Transform* parent) {
  Engine& engine = Engine::Current();
  const DeferredActivationScope deferred(engine);

  GameObject* hero = GameObject::Create("Hero", parent);
  hero->SetTag(kTagPlayer);
  hero->SetLayer(kLayerPlayer);
  hero->transform()->SetPosition(position);

  const HumanoidRig rig = AddRig(hero);
  AddOutfits(hero, rig);
  AddBody(hero);
  AddMotor(hero);
  ThirdPersonUserControl* control = AddUserControl(hero);
  AddGuns(control, rig);
  AddHeroGuns(hero, *control);  // the launchers on the gun models, GunPrefabs.cpp
  AddGym(control, rig);
  AddSwimmingSound(hero, control);
  AddFeetWaterTrigger(hero);
  AddSwimming(hero);
  AddGuideArrow(hero);
  AddFightAndHealth(hero, rig);
  RopeThrowController* rope = AddRopeThrow(hero, rig);
  AddMagic(hero, rope);
  HeroWorldReach::Add(hero);
  hero->AddComponent<DriveVehicle>();  // finds his body, motor and controls on the hero

  return hero;
}

}  // namespace tc
