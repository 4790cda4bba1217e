#include "content/vehicles/BikePrefab.h"

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "content/characters/AnimatorControllers.h"
#include "content/characters/HumanoidRig.h"
#include "content/modes/ModeProps.h"
#include "content/sounds/GameSounds.h"
#include "content/vehicles/BikeRider.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshMerger.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SharedMeshes.h"
#include "game/core/GameLayers.h"
#include "game/core/GameTags.h"
#include "game/npc/AIVehicle.h"
#include "game/npc/StatusInGame.h"
#include "game/npc/VehicleDamage.h"
#include "game/vehicles/BikeControl.h"
#include "game/vehicles/CarComponents.h"

namespace tc {
namespace {

struct BikeModel {
  const char* name;
  Color paint;
  Color trim;        // seat and grips
  float mass;        // kg, the bike with its rider's share
  float bikePower;   // N·m
  float shiftPower;  // N·m while boosting
  float drag;        // 1/s, air and rolling losses: sets the top speed
  Color riderShirt;
};

// clang-format off
constexpr std::array kModels = {
    BikeModel{"sport",  {0.85f, 0.12f, 0.08f}, {0.08f, 0.08f, 0.09f}, 230, 14, 20, 0.06f, {0.9f, 0.9f, 0.92f}},
    BikeModel{"street", {0.10f, 0.30f, 0.75f}, {0.30f, 0.18f, 0.10f}, 210, 75, 100, 0.13f, {0.25f, 0.45f, 0.2f}},
    BikeModel{"police", {0.92f, 0.92f, 0.95f}, {0.05f, 0.05f, 0.08f}, 250, 90, 120, 0.11f, {0.1f, 0.15f, 0.35f}},
};
constexpr std::array<const char*, kModels.size()> kModelNames = {"sport", "street", "police"};
// clang-format on

// Geometry in the bike's space (m): origin on the ground between the wheels, +Z forward.
constexpr float kWheelRadius = 0.3f;
constexpr float kHalfBase = 0.7f;  // axle to the bike's middle
constexpr float kMountHeight =
    0.37f;                   // the wheels' physics mounts: the sprung wheel then rests at its radius
constexpr float kRake = 25;  // degrees the fork leans back
constexpr float kSeatHeight = 0.82f;
// Tyre grip over the wheel model's road grip: a bike is light and its roll is held, so arcade grip never
// throws it over; the hand-brake's looseness of 3 still lets the back step out.
constexpr float kTyreStiffness = 2;

// The driving camera: behind and above the rider, and two more views for the camera switch.
constexpr float kCameraDistance = 4.5f;
constexpr float kCameraHeight = 1.8f;
constexpr float kCameraAngle = 12;

GameObject* Part(const char* name, Transform* parent, const MeshPtr& mesh,
                 const std::shared_ptr<Material>& material, const Vector3& position,
                 const Quaternion& rotation = Quaternion(1, 0, 0, 0)) {
  GameObject* o = GameObject::Create(name, parent);
  o->SetLayer(kLayerVehicles);
  o->transform()->SetLocalPosition(position);
  o->transform()->SetLocalRotation(rotation);
  o->AddComponent<MeshRenderer>(mesh, material);
  return o;
}

const Color kMetal(0.72f, 0.73f, 0.76f);
const Color kRubber(0.05f, 0.05f, 0.05f);
const Color kDark(0.16f, 0.16f, 0.18f);

// The drawn meshes of one bike model, merged by what moves together (the body, the fork with its bars, a
// wheel) and shared by every bike of the model, so a row of parked bikes draws as a few instanced
// batches. The lamps keep parts of their own: they glow.
struct BikeMeshes {
  MeshPtr body;   // in MainBody's space
  MeshPtr fork;   // in the steering node's space
  MeshPtr wheel;  // tyre, rim, hub and spokes, about the wheel's roll node
};

BikeMeshes MakeMeshes(const BikeModel& model) {
  BikeMeshes out;
  auto at = [](float y, float z) { return Vector3(0, y, z + kHalfBase); };  // bike space to MainBody's
  MeshMerger body;
  body.Add(*SharedMeshes::RoundedBox({0.34f, 0.24f, 0.5f}, 0.09f), at(0.93f, 0.25f), Quat::Euler(-8, 0, 0),
           model.paint);  // the tank
  body.Add(*SharedMeshes::RoundedBox({0.28f, 0.09f, 0.55f}, 0.04f), at(0.86f, -0.25f), Quat::Identity(),
           model.trim);  // the seat
  body.Add(*SharedMeshes::RoundedBox({0.24f, 0.14f, 0.38f}, 0.05f), at(0.88f, -0.62f), Quat::Euler(12, 0, 0),
           model.paint);  // the tail
  body.Add(*SharedMeshes::RoundedBox({0.32f, 0.32f, 0.42f}, 0.06f), at(0.5f, 0.08f), Quat::Identity(),
           kDark);  // the engine
  body.Add(*SharedMeshes::RoundedBox({0.38f, 0.2f, 0.2f}, 0.04f), at(0.7f, 0.2f), Quat::Euler(20, 0, 0),
           kMetal);  // its cylinders
  body.Add(*SharedMeshes::Box({0.06f, 0.06f, 0.85f}), at(0.78f, 0.05f), Quat::Euler(22, 0, 0), kMetal);
  for (float side : {1.0f, -1.0f}) {  // the swing arm
    body.Add(*SharedMeshes::Box({0.05f, 0.07f, 0.72f}), {side * 0.13f, 0.37f, 0.36f}, Quat::Euler(6, 0, 0),
             kMetal);
  }
  body.Add(*SharedMeshes::Cylinder(0.05f, 0.75f, 12), {0.17f, 0.42f, -0.1f + kHalfBase},
           Quat::Euler(78, 0, 0),
           kMetal);  // the exhaust
  body.Add(*SharedMeshes::Box({0.16f, 0.03f, 0.4f}), at(0.72f, -0.8f), Quat::Euler(-25, 0, 0),
           model.paint);  // the rear fender
  out.body = body.Finish("BikeBody");

  MeshMerger fork;
  for (float side : {1.0f, -1.0f}) {
    fork.Add(*SharedMeshes::Cylinder(0.03f, 0.72f, 10), {side * 0.1f, 0.36f, 0}, Quat::Identity(), kMetal);
    fork.Add(*SharedMeshes::Cylinder(0.028f, 0.12f, 10), {side * 0.3f, 0.8f, -0.06f}, Quat::Euler(0, 0, 90),
             model.trim);  // a grip
  }
  fork.Add(*SharedMeshes::Box({0.15f, 0.03f, 0.45f}), {0, kWheelRadius + 0.06f, 0.02f}, Quat::Identity(),
           model.paint);  // the front fender
  fork.Add(*SharedMeshes::Box({0.28f, 0.05f, 0.08f}), {0, 0.7f, 0}, Quat::Identity(), kDark);  // the crown
  fork.Add(*SharedMeshes::Cylinder(0.02f, 0.68f, 10), {0, 0.8f, -0.06f}, Quat::Euler(0, 0, 90), kDark);
  fork.Add(*SharedMeshes::RoundedBox({0.26f, 0.22f, 0.12f}, 0.05f), {0, 0.64f, 0.06f}, Quat::Identity(),
           model.paint);  // the cowl
  out.fork = fork.Finish("BikeFork");

  const Quaternion sideways = Quat::Euler(0, 0, 90);  // cylinders stand on Y; a wheel turns about X
  MeshMerger wheel;
  wheel.Add(*SharedMeshes::Cylinder(kWheelRadius, 0.11f, 28), Vector3(0), sideways, kRubber);
  wheel.Add(*SharedMeshes::Cylinder(kWheelRadius * 0.72f, 0.12f, 24), Vector3(0), sideways, kMetal);
  wheel.Add(*SharedMeshes::Cylinder(0.07f, 0.16f, 12), Vector3(0), sideways, kDark);
  for (int i = 0; i < 3; ++i) {
    // Three dark spokes across the rim, so the eye sees the wheel turn.
    wheel.Add(*SharedMeshes::Box({0.125f, 0.035f, kWheelRadius * 1.4f}), Vector3(0),
              Quat::Euler(60.0f * static_cast<float>(i), 0, 0), kDark);
  }
  out.wheel = wheel.Finish("BikeWheel");
  return out;
}

const BikeMeshes& MeshesOf(const BikeModel& model) {
  static std::map<std::string, BikeMeshes> cache;
  auto it = cache.find(model.name);
  if (it == cache.end()) it = cache.emplace(model.name, MakeMeshes(model)).first;
  return it->second;
}

// A wheel's roll node (BikeControl turns it about X) with its drawn wheel, and the collider it falls on in
// a crash (off until then).
Transform* Wheel(const char* name, Transform* axle, const BikeMeshes& meshes,
                 const std::shared_ptr<Material>& white) {
  GameObject* wheel = GameObject::Create(name, axle);
  wheel->SetLayer(kLayerVehicles);
  Part("Tyre", wheel->transform(), meshes.wheel, white, Vector3(0));
  auto* crashCollider = wheel->AddComponent<SphereCollider>(kWheelRadius);
  crashCollider->SetEnabled(false);
  return wheel->transform();
}

// The game's shared copy of a clip: made once, however many bikes the city holds.
std::shared_ptr<AudioClip> Clip(const char* name) { return GameSounds::Shared().Find(name); }

void AddSound(GameObject* bike, Ref<AudioSource>& slot, std::shared_ptr<AudioClip> clip, bool loop,
              float volume) {
  auto* source = bike->AddComponent<AudioSource>();
  source->SetClip(std::move(clip));
  source->SetLoop(loop);
  source->SetVolume(volume);
  source->SetSpatialBlend(1);
  source->SetMaxDistance(60);
  slot = source;
}

ParticleSystem* Exhaust(Transform* parent, const Vector3& at) {
  GameObject* o = GameObject::Create("Exhaust", parent);
  o->transform()->SetLocalPosition(at);
  o->transform()->SetLocalRotation(Quat::Euler(-170, 0, 0));  // out backwards
  auto* p = o->AddComponent<ParticleSystem>();
  p->startColor = Color(0.45f, 0.6f, 1.0f, 0.7f);
  p->startLifetime = 0.35f;
  p->startSpeed = 4;
  p->startSize = 0.12f;
  p->endSizeFactor = 2.5f;
  p->endAlpha = 0;
  p->emissionRate = 0;
  return p;
}

GameObject* SmokeTemplate(Transform* parent) {
  GameObject* o = GameObject::Create("WheelSmoke", parent);
  auto* p = o->AddComponent<ParticleSystem>();
  p->startColor = Color(0.8f, 0.8f, 0.8f, 0.55f);
  p->startLifetime = 1.4f;
  p->startSpeed = 0.8f;
  p->startSize = 0.35f;
  p->endSizeFactor = 3.5f;
  p->endAlpha = 0;
  p->gravityModifier = -0.03f;
  p->emissionRate = 0;
  o->SetActive(false);
  return o;
}

void Rider(Transform* seat, const BikeModel& model, CarComponents* parts) {
  GameObject* rider = GameObject::Create("Rider", seat);
  rider->SetTag(kTagHuman);
  HumanoidRigOptions looks;
  looks.shirts = {{model.riderShirt.r, model.riderShirt.g, model.riderShirt.b, 1}};
  const HumanoidRig rig = HumanoidRig::Build(rider->transform(), looks);
  auto* animator = rider->AddComponent<Animator>(AnimatorControllers::Load("hero"));
  animator->SetFloat("BikeStatus", 2);
  animator->SetBool("DriveBike", true);
  parts->driver = rider;
  ArmBikeRider(*rider, rig, *parts);
}

}  // namespace

std::span<const char* const> BikeModels() { return kModelNames; }

GameObject* BuildBike(const std::string& modelName, Transform* parent, const BikeBuild& build) {
  const BikeModel* model = &kModels[0];
  bool known = false;
  for (const BikeModel& m : kModels) {
    if (modelName == m.name) {
      model = &m;
      known = true;
    }
  }
  if (!known) Log::Error("bike model '", modelName, "' is unknown; building a ", kModels[0].name);

  GameObject* bike = GameObject::Create(std::string("Bike_") + model->name, parent);
  // Built switched off and woken at the end, so every part wakes fully set up (the engine note starts).
  bike->SetActive(false);
  bike->SetTag(kTagVehicle);
  bike->SetLayer(kLayerVehicles);
  Transform* root = bike->transform();

  auto* body = bike->AddComponent<Rigidbody>();
  body->SetMass(model->mass);
  body->SetDrag(model->drag);
  body->SetRotationLocks(RotationLock::Z);
  body->SetInterpolate(true);

  // The body the physics knows: a box from the seat down to clear of the road, between the wheels.
  GameObject* hull = GameObject::Create("Hull", root);
  hull->SetLayer(kLayerVehicles);
  hull->SetTag(kTagVehicleCollider);
  hull->transform()->SetLocalPosition({0, 0.72f, 0});
  hull->AddComponent<BoxCollider>(Vector3(0.42f, 0.5f, 1.5f));

  const BikeMeshes& meshes = MeshesOf(*model);
  const auto white = Material::Create(Color::White());
  const auto glass = Material::Create({1.0f, 0.97f, 0.85f});
  glass->emission = Color(0.9f, 0.85f, 0.6f);
  const auto tail = Material::Create({0.6f, 0.02f, 0.02f});
  tail->emission = Color(0.5f, 0.0f, 0.0f);

  // The visible body pivots at the back tyre's contact, so a wheelie lifts the nose about it.
  GameObject* mainBody = GameObject::Create("MainBody", root);
  mainBody->SetLayer(kLayerVehicles);
  mainBody->transform()->SetLocalPosition({0, 0, -kHalfBase});
  Transform* mb = mainBody->transform();
  auto at = [](float y, float z) { return Vector3(0, y, z + kHalfBase); };  // bike space to MainBody's
  Part("Body", mb, meshes.body, white, Vector3(0));
  Part("TailLight", mb, SharedMeshes::Box({0.14f, 0.05f, 0.03f}), tail, at(0.9f, -0.82f));

  auto* parts = bike->AddComponent<CarComponents>();
  auto* control = bike->AddComponent<BikeControl>();
  BikeControl::BikeSetting& s = control->bikeSetting;
  s.MainBody = mb;
  s.bikePower = model->bikePower;
  s.shiftPower = model->shiftPower;
  s.stiffness = kTyreStiffness;
  // Low, under the engine: the bike pitches, brakes and lands without going over the bars.
  s.shiftCentre = s.shiftCenterAccel = s.shiftCenterBreak = Vector3(0, 0.15f, -0.05f);
  s.hitGround = {
      {kTagStreet, false, Clip("tyre_screech"), nullptr, Color(0.85f, 0.85f, 0.85f, 0.55f)},
      {kTagGround, true, Clip("tyre_screech"), Clip("tyre_roll"), Color(0.6f, 0.5f, 0.35f, 0.5f)},
  };

  // The brake light.
  GameObject* brakeLamp = GameObject::Create("BrakeLight", mb);
  brakeLamp->transform()->SetLocalPosition(at(0.9f, -0.9f));
  auto* brakeLight = brakeLamp->AddComponent<Light>();
  brakeLight->type = LightType::Point;
  brakeLight->color = Color(1, 0.05f, 0.05f);
  brakeLight->range = 1.2f;  // m: a glow on the road behind, not a floodlight
  brakeLight->intensity = 0;
  control->bikeLights.brakeLights.push_back(brakeLight);

  // Back wheel: its axle rides on the swing arm's end.
  GameObject* axleBack = GameObject::Create("AxleBack", mb);
  axleBack->transform()->SetLocalPosition(at(kMountHeight, -kHalfBase));
  Transform* wheelBack = Wheel("WheelBack", axleBack->transform(), meshes, white);

  // The fork pivots about a raked axis through the front axle, so the wheel, fork, lamp and bars turn
  // together.
  GameObject* steer = GameObject::Create("Handlebar", mb);
  steer->transform()->SetLocalPosition(at(kMountHeight, kHalfBase));
  steer->transform()->SetLocalRotation(Quat::Euler(-kRake, 0, 0));
  Transform* st = steer->transform();
  Part("Fork", st, meshes.fork, white, Vector3(0));
  Part("Headlamp", st, SharedMeshes::Cylinder(0.09f, 0.06f, 16), glass, {0, 0.62f, 0.12f},
       Quat::Euler(90 - kRake, 0, 0));
  GameObject* lamp = GameObject::Create("HeadLight", st);
  lamp->transform()->SetLocalPosition({0, 0.62f, 0.16f});
  lamp->transform()->SetLocalRotation(Quat::Euler(kRake + 8, 0, 0));  // level with the road, a little down
  auto* headLight = lamp->AddComponent<Light>();
  headLight->type = LightType::Spot;
  headLight->color = Color(1, 0.95f, 0.8f);
  headLight->range = 25;
  headLight->spotAngle = 50;
  headLight->intensity = 2;
  GameObject* axleFront = GameObject::Create("AxleFront", st);
  Transform* wheelFront = Wheel("WheelFront", axleFront->transform(), meshes, white);
  s.bikeSteer = st;

  BikeControl::ConnectWheel& c = control->bikeWheels.wheels;
  c.wheelFront = wheelFront;
  c.wheelBack = wheelBack;
  c.AxleFront = axleFront->transform();
  c.AxleBack = axleBack->transform();
  // Light wheels: the designer's 1000 kg would be flywheels that no engine spins up.
  control->bikeWheels.setting.Weight = 15;
  control->bikeWheels.setting.Radius = kWheelRadius;

  BikeControl::BikeSounds& sounds = control->bikeSounds;
  AddSound(bike, sounds.IdleEngine, Clip("bike"), true, 0.5f);
  AddSound(bike, sounds.nitro, Clip("nitro"), true, 0);
  AddSound(bike, sounds.horn, Clip("horn"), false, 0.8f);
  AddSound(bike, sounds.crash, Clip("crash"), false, 1);
  AddSound(bike, sounds.breakSound, Clip("tyre_screech"), true, 0.5f);
  sounds.IdleEngine->SetPlayOnAwake(true);
  control->bikeParticles.brakeParticleTemplate = SmokeTemplate(root);
  control->bikeParticles.shiftParticle1 = Exhaust(mb, {0.17f, 0.5f, -0.45f + kHalfBase});
  control->bikeParticles.shiftParticle2 = Exhaust(mb, {-0.17f, 0.5f, -0.45f + kHalfBase});

  auto* ai = bike->AddComponent<AIVehicle>();
  ai->isBike = true;
  ai->vehicleStatus = build.status;
  ai->status = bike->AddComponent<StatusInGame>();
  ai->status->hp = VehicleDamage::kHealth;

  parts->handleTrigger =
      TriggerBox("HandleTrigger", kTagHandleTrigger, root, Vector3(-0.9f, 1, 0), Vector3(1, 2, 1.4f));
  GameObject* seat = Marker("SitPoint", mb, at(kSeatHeight, -0.2f));
  parts->sitPoint = seat;
  parts->cameraViewSetting.distance = kCameraDistance;
  parts->cameraViewSetting.height = kCameraHeight;
  parts->cameraViewSetting.Angle = kCameraAngle;
  parts->cameraViewSetting.cameraViews = {
      {kCameraDistance, kCameraHeight, kCameraAngle}, {7, 3, 18}, {2.5f, 1.3f, 5}};
  parts->temDistnce = kCameraDistance;
  parts->driving = build.rider;
  if (build.rider) Rider(seat->transform(), *model, parts);
  if (build.active) bike->SetActive(true);
  return bike;
}

}  // namespace tc
