/*
 * Assembles a complete car under one root object. BuildCar creates the root with its physics body
 * and status records, then has BuildCarBody make the drawn parts. The places that returns (lamps,
 * exhaust, door hinge, seat) go to helpers, which hang lights, particles, entry zones and seat
 * markers there and store references to them in VehicleControl or CarComponents. The order
 * matters: wheels and settings are filled in before SetUpWheels, and the wreck is shaped from the
 * finished body and wheels. The root stays switched off throughout and is switched on last, if the
 * caller asked for that.
 */
#include "content/vehicles/CarPrefab.h"

#include <algorithm>
#include <memory>

#include "content/Catalogue.h"
#include "content/modes/ModeProps.h"
#include "content/sounds/VehicleSounds.h"
#include "content/vehicles/CarBody.h"
#include "content/vehicles/CarModel.h"
#include "content/vehicles/CarWreck.h"
#include "content/vehicles/PassengerSitPoint.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameLayers.h"
#include "game/core/GameTags.h"
#include "game/npc/AIVehicle.h"
#include "game/npc/StatusInGame.h"
#include "game/vehicles/CarComponents.h"
#include "game/vehicles/VehicleControl.h"

namespace tc {
namespace {

// Used only for the springs' resting height in BuildCar. If it differed from the gravity the
// physics applies, a new car would rise or drop a little as it settles.
constexpr float kGravity = 9.81f;        // m/s²
constexpr float kTravel = 0.2f;          // m of suspension travel
constexpr float kMonsterTravel = 0.45f;  // m, a monster truck's
constexpr float kDrag = 0.02f;           // 1/s of linear drag: air resistance, light
constexpr float kAngularDrag = 0.3f;     // 1/s

// Synthesising a clip takes a while: every car shares the same ones.
struct CarClips {
  std::shared_ptr<AudioClip> engine = VehicleSounds::EngineLoop();
  std::shared_ptr<AudioClip> nitro = VehicleSounds::NitroLoop();
  std::shared_ptr<AudioClip> horn = VehicleSounds::Horn();
  std::shared_ptr<AudioClip> crash = VehicleSounds::Crash();
  std::shared_ptr<AudioClip> doorOpen = VehicleSounds::DoorOpen();
  std::shared_ptr<AudioClip> doorClose = VehicleSounds::DoorClose();
  std::shared_ptr<AudioClip> screech = VehicleSounds::TyreScreechLoop();
  std::shared_ptr<AudioClip> roll = VehicleSounds::TyreRollLoop();
  std::shared_ptr<AudioClip> wind = VehicleSounds::WindLoop();
  std::shared_ptr<AudioClip> gear = VehicleSounds::GearShift();
};
// The clips are made on the first call, not at program start, so the first car built bears the
// cost of all of them.
const CarClips& Clips() {
  static const CarClips clips;
  return clips;
}

// Each sound gets a child object of its own under the root, so it moves with the car. The holder
// owns the returned source; callers only keep a reference.
AudioSource* Sound(const char* name, Transform* root, const std::shared_ptr<AudioClip>& clip, bool loop,
                   float volume) {
  GameObject* holder = GameObject::Create(name, root);
  auto* source = holder->AddComponent<AudioSource>();
  source->SetClip(clip);
  source->SetLoop(loop);
  source->SetVolume(volume);
  // Otherwise switching the car on would set off the horn, the crash and the door sounds along
  // with the loops.
  source->SetPlayOnAwake(false);
  source->SetSpatialBlend(1);
  source->SetMinDistance(3);
  source->SetMaxDistance(60);
  return source;
}

ParticleSystem* Particles(const char* name, Transform* root, const Vector3& position, Color color) {
  GameObject* holder = GameObject::Create(name, root);
  holder->transform()->SetLocalPosition(position);
  auto* p = holder->AddComponent<ParticleSystem>();
  p->startColor = color;
  return p;
}

// The wheel smoke every wheel and the screech copy: a grey cloud that swells, rises a little and thins.
GameObject* SmokeTemplate(Transform* root) {
  // At 28 particles a second living 1.6 s, about 45 are alive at once, well under the cap of 80.
  // Raising the rate or the lifetime means checking the cap too.
  ParticleSystem* p = Particles("WheelSmokeTemplate", root, Vector3(0), Color(0.85f, 0.85f, 0.85f, 0.55f));
  p->emissionRate = 28;
  p->startLifetime = 1.6f;
  p->startSpeed = 1.2f;
  p->startSize = 0.6f;
  p->endSizeFactor = 4;
  p->endAlpha = 0;
  p->damping = 1.5f;
  p->gravityModifier = -0.03f;
  p->shape = ParticleShape::Sphere;
  p->shapeRadius = 0.2f;
  p->maxParticles = 80;
  p->cameraFadeDistance = 1.5f;
  // The template itself must never smoke; it is only there to be copied.
  p->gameObject()->SetActive(false);
  return p->gameObject();
}

// One spot light stands midway between the head lamps and serves for both. The brake and reverse
// lights share one place at the tail and differ in colour and in the list they join.
void AddLights(VehicleControl& control, Transform* root, const CarBodyParts& body) {
  GameObject* head = GameObject::Create("HeadLight", root);
  head->transform()->SetLocalPosition(body.headLamp);
  // A positive turn about x tips the beam down. From a lamp 0.6 m up, its axis meets the road
  // about 4.3 m ahead.
  head->transform()->SetLocalRotation(Quat::Euler(8, 0, 0));
  auto* headLight = head->AddComponent<Light>();
  headLight->type = LightType::Spot;
  headLight->color = Color(1.0f, 0.95f, 0.8f);
  headLight->intensity = 1.5f;
  headLight->range = 25;
  headLight->spotAngle = 60;
  control.carLights.headLights.push_back(headLight);
  const struct {
    const char* name;
    // Intensity multiplies these: at 8 the brake light's red comes to 1.6 and the reverse light's
    // white to 0.96.
    Color color;
    std::vector<Ref<Light>>* list;
  } rear[] = {// Dim colours: the drive train lights them at intensity 8.
              {"BrakeLight", Color(0.2f, 0.01f, 0.01f), &control.carLights.brakeLights},
              {"ReverseLight", Color(0.12f, 0.12f, 0.12f), &control.carLights.reverseLights}};
  for (const auto& r : rear) {
    GameObject* holder = GameObject::Create(r.name, root);
    // The nose points toward +Z, so this moves the light 0.2 m out behind the lamps.
    holder->transform()->SetLocalPosition(body.tailLamp + Vector3(0, 0, -0.2f));
    auto* light = holder->AddComponent<Light>();
    light->type = LightType::Point;
    light->color = r.color;
    light->intensity = 0;
    light->range = 4;
    light->SetEnabled(false);
    r.list->push_back(light);
  }
}

// Nitro and wind are loops that start at volume 0, so they stay silent until something raises it,
// even when playing. The tyre roll clip gets no source here; BuildCar passes it on with the ground
// types.
void AddSounds(VehicleControl& control, Transform* root) {
  const CarClips& clips = Clips();
  VehicleControl::CarSounds& s = control.carSounds;
  s.IdleEngine = Sound("EngineSound", root, clips.engine, true, 0.5f);
  s.nitro = Sound("NitroSound", root, clips.nitro, true, 0);
  s.horn = Sound("HornSound", root, clips.horn, false, 1);
  s.crash = Sound("CrashSound", root, clips.crash, false, 1);
  s.openDoor = Sound("OpenDoorSound", root, clips.doorOpen, false, 1);
  s.closeDoor = Sound("CloseDoorSound", root, clips.doorClose, false, 1);
  s.breakSound = Sound("ScreechSound", root, clips.screech, true, 0.7f);
  s.gear = Sound("GearSound", root, clips.gear, false, 0.6f);
  s.wind = Sound("WindSound", root, clips.wind, true, 0);
}

void AddParticles(VehicleControl& control, Transform* root, const CarBodyParts& body) {
  VehicleControl::CarParticles& p = control.carParticles;
  p.brakeParticleTemplate = SmokeTemplate(root);
  ParticleSystem* exhaust = Particles("Exhaust", root, body.exhaust, Color(0.5f, 0.5f, 0.5f, 0.35f));
  exhaust->emissionRate = 6;
  exhaust->startLifetime = 0.8f;
  exhaust->startSpeed = 1;
  exhaust->startSize = 0.15f;
  exhaust->endSizeFactor = 4;
  exhaust->endAlpha = 0;
  exhaust->maxParticles = 40;
  // Particles leave along the emitter's +Z, so half a turn sends them out behind the car.
  exhaust->transform()->SetLocalRotation(Quat::Euler(0, 180, 0));
  p.exhaust = exhaust;
  // The second flame mirrors the first across the car's middle: with the pipe at x = 0.5 the
  // offsets are 0 and -1, which puts the flames at 0.5 and -0.5. A pipe at x = 0 puts both in the
  // same place.
  const float offsets[] = {0, -2 * body.exhaust.x};
  Ref<ParticleSystem>* flames[] = {&p.shiftParticle1, &p.shiftParticle2};
  for (int i = 0; i < 2; ++i) {
    ParticleSystem* f = Particles("BoostFlame", root, body.exhaust + Vector3(offsets[i], 0, 0),
                                  Color(1.0f, 0.55f, 0.1f, 0.9f));
    // No flame shows until the rate is raised. With a life of 0.25 s and a cap of 60, rates above
    // 240 a second add nothing.
    f->emissionRate = 0;
    f->startLifetime = 0.25f;
    f->startSpeed = 5;
    f->startSize = 0.25f;
    f->endSizeFactor = 0.3f;
    f->endTint = Color(1.0f, 0.2f, 0.05f);
    f->endAlpha = 0;
    f->shapeAngle = 8;
    f->maxParticles = 60;
    f->material().emission = Color(1.0f, 0.5f, 0.1f);
    f->transform()->SetLocalRotation(Quat::Euler(0, 180, 0));
    *flames[i] = f;
  }
}

void FillCarComponents(CarComponents& parts, Transform* root, const CarModel& m, const CarBodyParts& body) {
  // For a body 1.8 m wide this is 1.6 m from the middle. The zone is 1.2 m wide, so it spans 1.0
  // to 2.2 m and begins just clear of the body's side at 0.9 m.
  const float side = m.bodySize.x * 0.5f + 0.7f;  // m beside the body
  // The door reaches back from its hinge, so the zone is centred behind it, covering 1.2 m behind
  // the hinge to 0.2 m ahead. The body must have a door: it is read without a check.
  const float doorZ = body.door->transform()->localPosition().z - 0.5f;
  parts.handleTrigger =
      TriggerBox("HandleTrigger", kTagHandleTrigger, root, Vector3(-side, 1, doorZ), Vector3(1.2f, 2, 1.4f));
  parts.handleTrigger2 =
      TriggerBox("HandleTrigger2", kTagHandleTrigger, root, Vector3(side, 1, doorZ), Vector3(1.2f, 2, 1.4f));
  parts.door = body.door;
  parts.door2nd = body.door2nd;
  parts.sitPoint = Marker("SitPoint", root, body.seat);
  parts.sitPoint2 = Marker("SitPoint2", root, Vector3(-body.seat.x, body.seat.y, body.seat.z));
  parts.taxi = m.roof == CarRoof::Taxi;
  parts.van = m.style == CarStyle::Van;
  // The camera stays far enough back to see the whole car and high enough to see over it.
  const float distance = std::max(6.0f, body.length * 1.5f);
  const float height = std::max(2.4f, body.roofHeight + 1.0f);
  parts.cameraViewSetting.distance = distance;
  parts.cameraViewSetting.height = height;
  parts.cameraViewSetting.Angle = 12;
  // The first view repeats the setting above; the others are farther and steeper, and closer and
  // flatter. A distance of 6.3 m gives about 10.1 m and 3.5 m.
  parts.cameraViewSetting.cameraViews = {
      {distance, height, 12}, {distance * 1.6f, height * 1.8f, 20}, {distance * 0.55f, height * 0.7f, 6}};
  parts.temDistnce = distance;
}

}  // namespace

std::vector<std::string> CarModelNames() {
  std::vector<std::string> names;
  for (const CarModel& m : Catalogue::Get().carModels) names.push_back(m.name);
  return names;
}

// An unknown name still yields a car: first the default model is tried, then a built-in one.
GameObject* BuildCar(const std::string& model, Transform* parent, VehicleStatus status, bool active) {
  const CarModel* m = Catalogue::Get().FindCarModel(model);
  if (m == nullptr) {
    Log::Error("car model \"" + model + "\" is not in the catalogue; building a " + kDefaultCarModel);
    m = Catalogue::Get().FindCarModel(kDefaultCarModel);
  }
  // The last resort, when the catalogue lacks even the default model: everything but the name
  // comes from CarModel's own initial values.
  static const CarModel kFallback{.name = kDefaultCarModel};
  return BuildCar(m != nullptr ? *m : kFallback, parent, status, active);
}

GameObject* BuildCar(const CarModel& m, Transform* parent, VehicleStatus status, bool active) {
  GameObject* car = GameObject::Create(m.name, parent);
  // Off while it is being put together: the components added below get their references and
  // settings only after they are attached, and must not run half-filled.
  car->SetActive(false);
  car->SetTag(status == VehicleStatus::Player ? kTagPlayerVehicle : kTagVehicle);
  car->SetLayer(kLayerVehicles);
  Transform* root = car->transform();

  auto* body = car->AddComponent<Rigidbody>();
  body->SetMass(m.mass);
  body->SetDrag(kDrag);
  body->SetAngularDrag(kAngularDrag);
  body->SetInterpolate(true);
  // One health record serves the whole car: the AIVehicle and the VehicleControl both point to it,
  // and AttachCarWreck sets its starting hp.
  auto* health = car->AddComponent<StatusInGame>();
  auto* ai = car->AddComponent<AIVehicle>();
  ai->vehicleStatus = status;
  ai->status = health;

  const float travel = m.style == CarStyle::Monster ? kMonsterTravel : kTravel;
  // Where the spring carries the car's share of weight the wheel centre sits one radius above the road.
  const float sag = std::clamp(travel - m.mass * kGravity / 4 / m.springs, 0.02f, travel);
  const CarBodyParts parts = BuildCarBody(m, root, m.wheelRadius + sag);

  auto* control = car->AddComponent<VehicleControl>();
  control->AIVScript = ai;
  control->status = health;
  control->funnyVehicle = m.style == CarStyle::Funny;
  VehicleControl::ConnectWheel& w = control->carWheels.wheels;
  w.frontRight = parts.wheels[0];
  w.frontLeft = parts.wheels[1];
  w.backRight = parts.wheels[2];
  w.backLeft = parts.wheels[3];
  w.frontWheelDrive = m.frontDrive;
  w.backWheelDrive = m.backDrive;
  // The order is radius, mass, travel. AttachCarWreck reads the radius back to size the burnt
  // car's rims.
  control->carWheels.setting = {m.wheelRadius, m.wheelMass, travel};
  VehicleControl::CarSetting& s = control->carSetting;
  s.springs = m.springs;
  s.dampers = m.dampers;
  s.carPower = m.power;
  s.stiffness = m.stiffness;
  s.maxSteerAngle = m.steerLock;
  s.LimitForwardSpeed = m.topSpeed;
  s.gears = m.gears;
  // The root lies on the road, so a height above the road serves directly as local y.
  s.shiftCentre = Vector3(0, m.comHeight, 0);
  // Each entry is matched to a ground tag: grey smoke for the street, in the same colour as
  // SmokeTemplate, and brown dust for open ground. Both share the screech and roll clips.
  s.hitGround = {
      {kTagStreet, false, Clips().screech, Clips().roll, Color(0.85f, 0.85f, 0.85f, 0.55f)},
      {kTagGround, true, Clips().screech, Clips().roll, Color(0.6f, 0.5f, 0.35f, 0.5f)},
  };
  AddLights(*control, root, parts);
  AddSounds(*control, root);
  AddParticles(*control, root, parts);
  control->SetUpWheels();
  // Must follow BuildCarBody and the wheel set-up above: it measures the car's box colliders,
  // wheel positions and wheel radius to shape the burnt model, and it does nothing on a car
  // without an AIVehicle.
  AttachCarWreck(*car);

  auto* entering = car->AddComponent<CarComponents>();
  FillCarComponents(*entering, root, m, parts);
  AddPassengerSitPoint(*entering);
  if (active) car->SetActive(true);
  return car;
}

}  // namespace tc
