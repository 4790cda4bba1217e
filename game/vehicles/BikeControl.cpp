// Set-up, gear changes, collisions and crash mode. The per-frame lean and upright hold are in
// BikeControlFrame.cpp, the drive train of each physics step in BikeControlStep.cpp.
#include "game/vehicles/BikeControl.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameTags.h"
#include "game/npc/AIVehicle.h"
#include "game/vehicles/Gearbox.h"
#include "game/vehicles/WheelSkidmarks.h"

namespace tc {
namespace {

constexpr float kSinkTime = 2;  // s a bike that is not the hero's stays in the harbour before it is removed

}  // namespace

Rigidbody* BikeControl::body() const { return body_.Get(); }

// Table lookup by engine speed, one entry per kEfficiencyTableStep. The clamp gives negative
// speeds the first entry and speeds past the table the last.
float BikeControl::Efficiency() const {
  const int index =
      std::clamp(static_cast<int>(std::floor(motorRPM / kEfficiencyTableStep)), 0, kEfficiencySteps - 1);
  return kEfficiencyTable[static_cast<size_t>(index)];
}

void BikeControl::Start() { SetUp(); }

// A bike without an AIVehicle or its status is never reported as wrecked.
bool BikeControl::wrecked() const {
  const AIVehicle* ai = AIVScript.Get();
  return ai && ai->status && ai->status->hp <= 0;
}

// Runs once, whoever calls first: a second pass would create another pair of wheel colliders.
void BikeControl::SetUp() {
  if (setUp_) return;
  setUp_ = true;
  BikeSetting& s = bikeSetting;
  // Used when no ratios were set: a negative one at index 0, then five falling from 9 to 2.5.
  if (s.gears.empty()) s.gears = {-10, 9, 6, 4.5f, 3, 2.5f};
  if (s.automaticGear) NeutralGear = false;
  AIVScript = GetComponent<AIVehicle>();
  if (AIVehicle* ai = AIVScript.Get()) {
    if (AudioSource* horn = bikeSounds.horn.Get()) ai->horn = horn->clip();
  }
  // Without an AIVehicle the bike counts as switched on.
  const bool off = AIVScript && AIVScript->vehicleStatus == VehicleStatus::EmptyOff;
  bikeOff = off;
  if (off) {
    for (auto& light : bikeLights.brakeLights) {
      if (Light* l = light.Get()) l->SetEnabled(false);
    }
  }
  body_ = GetComponent<Rigidbody>();
  if (Transform* handlebar = s.bikeSteer.Get()) SteerRotation = handlebar->localRotation();

  ConnectWheel& c = bikeWheels.wheels;
  // The front wheel steers and is not driven; the back wheel drives and has a steering limit of 0.
  wheels[0] = SetWheelComponent(c.wheelFront.Get(), c.AxleFront.Get(), false, s.maxSteerAngle);
  wheels[1] = SetWheelComponent(c.wheelBack.Get(), c.AxleBack.Get(), true, 0);
  const WheelSetting& ws = bikeWheels.setting;
  for (WheelComponent& w : wheels) {
    WheelCollider* col = w.collider.Get();
    if (!col) continue;
    // On the centre line: a bike stands on one track.
    Transform* t = col->transform();
    t->SetLocalPosition(Vector3(0, t->localPosition().y, t->localPosition().z));
    col->suspensionDistance = ws.Distance;
    col->suspensionSpring.spring = s.springs;
    col->suspensionSpring.damper = s.dampers;
    col->radius = ws.Radius;
    col->mass = ws.Weight;
    // Forward grip peaks at a slip of 0.4 and settles at the asymptote value from 0.8 on; sideways
    // grip does so earlier, at 0.2 and 0.5. Stiffness scales both curves.
    col->forwardFriction.extremumSlip = 0.4f;
    col->forwardFriction.asymptoteSlip = 0.8f;
    col->forwardFriction.asymptoteValue = 0.5f;
    col->forwardFriction.stiffness = s.stiffness;
    col->sidewaysFriction.extremumSlip = 0.2f;
    col->sidewaysFriction.asymptoteSlip = 0.5f;
    col->sidewaysFriction.asymptoteValue = 0.75f;
    col->sidewaysFriction.stiffness = s.stiffness;
  }
}

// Puts the collider on a new child of the bike, placed at the wheel model but turned like the
// bike, so the model's own rotation does not affect it. Without a wheel the component has no
// collider, which SetUp skips.
BikeControl::WheelComponent BikeControl::SetWheelComponent(Transform* wheel, Transform* axle, bool drive,
                                                           float maxSteer) {
  WheelComponent w;
  w.wheel = wheel;
  w.axle = axle;
  w.drive = drive;
  w.maxSteer = maxSteer;
  if (!wheel) return w;
  GameObject* object = GameObject::Create(wheel->gameObject()->name() + kWheelSuffix, transform());
  object->SetLayer(gameObject()->layer());
  object->transform()->SetPositionAndRotation(wheel->position(), transform()->rotation());
  w.collider = object->AddComponent<WheelCollider>();
  w.skidmarks = object->AddComponent<WheelSkidmarks>();
  // The height at rest. SetUp's later centring changes only x, so this value stays valid.
  w.pos_y = object->transform()->localPosition().y;
  if (axle) w.startPos = axle->localPosition();
  return w;
}

// Gearbox decides whether the shift happens; a refused one leaves shiftTime as it was. An accepted
// shift up sets it to 1, a shift down to 2.
void BikeControl::ShiftUp() {
  if (!Gearbox::ShiftUp(currentGear, NeutralGear, shiftDelay, static_cast<int>(bikeSetting.gears.size()),
                        bikeSetting.automaticGear))
    return;
  shiftTime = 1;
}

void BikeControl::ShiftDown() {
  if (!Gearbox::ShiftDown(currentGear, NeutralGear, shiftDelay, bikeSetting.automaticGear)) return;
  shiftTime = 2;
}

// The guard counts one crash until Recover, however many hits follow while the bike is down.
void BikeControl::Crash() {
  if (crash) return;
  crash = true;
  ++crashCount;
  ApplyCrashMode();
}

void BikeControl::Recover() {
  if (!crash) return;
  // Cleared first, because ApplyCrashMode reads the flag to choose the mode.
  crash = false;
  ApplyCrashMode();
  // Back on its wheels where it lies, facing the way it points.
  if (Rigidbody* b = body_.Get()) {
    const Vector3 forward = transform()->forward();
    Vector3 flat(forward.x, 0, forward.z);
    // A bike pointing straight up or down has almost no horizontal direction, and normalising that
    // would give no usable heading, so world Z is taken.
    if (glm::length(flat) < 1e-3f) flat = Vector3(0, 0, 1);
    b->MovePosition(transform()->position() + Vector3(0, 0.3f, 0));
    b->MoveRotation(Quat::LookRotation(glm::normalize(flat)));
    // Stops the motion left from the tumble, which would otherwise carry on after the bike is
    // stood up.
    b->SetVelocity(Vector3(0, 0, 0));
    b->SetAngularVelocity(Vector3(0, 0, 0));
  }
}

void BikeControl::ApplyCrashMode() {
  // The wheel physics and the wheels' own colliders swap at once, not at the next step: a crashed bike
  // must not hang on its suspension for a step.
  for (WheelComponent& w : wheels) {
    if (WheelCollider* col = w.collider.Get()) col->SetEnabled(!crash);
    if (Transform* model = w.wheel.Get()) {
      for (Collider* c : model->gameObject()->GetComponents<Collider>()) c->SetEnabled(crash);
    }
  }
  if (Rigidbody* b = body_.Get()) {
    // A crashed bike may tumble about every axis around its own origin. A ridden one has its roll
    // locked and its centre of mass back at shiftCentre.
    if (crash) {
      b->SetRotationLocks(RotationLock::None);
      b->SetCenterOfMass(Vector3(0, 0, 0));
    } else {
      b->SetRotationLocks(RotationLock::Z);
      b->SetCenterOfMass(bikeSetting.shiftCentre);
    }
  }
}

void BikeControl::OnCollisionEnter(const Collision& collision) {
  GameObject* other = collision.gameObject;
  if (!other) return;
  // A bike without an AIVehicle is treated as the player's.
  const VehicleStatus status = AIVScript ? AIVScript->vehicleStatus : VehicleStatus::Player;
  // Water is handled first and returns, so it causes neither a crash sound nor crash mode.
  // waterBound_ keeps further contacts from scheduling the removal again.
  if (other->CompareTag(kTagHarbourWater)) {
    if (status == VehicleStatus::Player) {
      SceneManager::ReloadActiveScene();
    } else if (!waterBound_) {
      // Only the hero's own ride restarts the level; any other bike is simply lost.
      waterBound_ = true;
      Destroy(gameObject(), kSinkTime);
    }
    return;
  }
  const Rigidbody* b = body_.Get();
  // A sound still playing is not restarted by further hits. Volume is a tenth of the speed, kept
  // within 0.1 and 1: a speed of 4 gives 0.4 and 25 gives 1.
  if (AudioSource* sound = bikeSounds.crash.Get(); sound && b && !sound->isPlaying()) {
    sound->SetVolume(std::clamp(glm::length(b->velocity()) / 10, 0.1f, 1.0f));
    sound->Play();
  }
  // Any bike can make the sound, but only the player's goes into crash mode, and only above
  // crashSpeed; a speed equal to it is not enough.
  if (status != VehicleStatus::Player || crash || speed <= crashSpeed) return;
  // The collider that was hit may be a part deep inside a vehicle or building, so the top object
  // is examined too.
  const GameObject* root = other->transform()->root()->gameObject();
  const bool vehicle = root->GetComponent<AIVehicle>() != nullptr || root->CompareTag(kTagVehicle);
  const bool building = other->CompareTag(kTagBuilding) || root->CompareTag(kTagBuilding);
  if (vehicle || building) Crash();
}

}  // namespace tc
