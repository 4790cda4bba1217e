/*
 * Prepares a car's wheels and body, follows changes of driver and answers collisions. Status()
 * decides most of it: Update() uses it for engine mute, AIVehicle's flags and the manual gear
 * keys, and GatherRequest() uses it to choose whose pedals to read. Gear changes go through
 * Gearbox, which applies the rules to the gear state held here. In a crash each car calms its own
 * body but loosens the other car's tyres by writing its slip2.
 */
#include "game/vehicles/VehicleControl.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameControl.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "game/npc/AIVehicle.h"
#include "game/npc/StatusInGame.h"
#include "game/vehicles/Gearbox.h"
#include "game/vehicles/WheelSkidmarks.h"

namespace tc {
namespace {

constexpr float kKeyboardSteerSlew = 0.1f;  // steering travel per physics step from the keyboard
constexpr float kTouchSteerSlew = 0.07f;    // per step from the on-screen wheel and the pad

}  // namespace

const std::array<float, 22> VehicleControl::kEfficiencyTable = {
    0.6f, 0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f,  1.0f, 1.0f, 0.95f, 0.8f,
    0.7f, 0.6f,  0.5f, 0.45f, 0.4f, 0.36f, 0.33f, 0.3f, 0.2f, 0.1f,  0.05f};

float VehicleControl::Efficiency(float rpm) {
  const int last = static_cast<int>(kEfficiencyTable.size()) - 1;
  // 1800 rpm gives entry 7, efficiency 1.0. Anything from 5250 rpm up uses the last entry, 0.05,
  // and a negative rpm the first.
  const int index = std::clamp(static_cast<int>(std::floor(rpm / kEfficiencyTableStep)), 0, last);
  return kEfficiencyTable[static_cast<size_t>(index)];
}

// A car without a StatusInGame never counts as wrecked.
bool VehicleControl::wrecked() const { return status && status->hp <= 0; }

VehicleControl::WheelComponent VehicleControl::SetWheelComponent(Transform* wheel, float maxSteer, bool drive,
                                                                 float posY) {
  WheelComponent w;
  w.wheel = wheel;
  w.maxSteer = maxSteer;
  w.drive = drive;
  w.pos_y = posY;
  // A missing model still yields an entry, without a collider, so the other wheels keep their
  // places in the list.
  if (wheel == nullptr) return w;
  w.startPos = wheel->localPosition();
  // The collider hangs on the car and not under the wheel model, so rolling or steering the model
  // does not turn the physics. Its position goes through world space because the model may sit
  // deeper in the hierarchy, where its local position is not in the car's space.
  GameObject* mount = GameObject::Create(wheel->gameObject()->name() + "Collider", transform());
  mount->SetLayer(gameObject()->layer());
  mount->transform()->SetLocalPosition(transform()->InverseTransformPoint(wheel->position()));
  w.collider = mount->AddComponent<WheelCollider>();
  if (!funnyVehicle) mount->AddComponent<WheelSkidmarks>();
  return w;
}

void VehicleControl::SetUpWheels() {
  // Start() calls this again on a car that already has its wheels; without the test it would get a
  // second set.
  if (!wheels.empty()) return;
  const ConnectWheel& c = carWheels.wheels;
  const float steerLock = carSetting.maxSteerAngle;
  const auto height = [](const Ref<Transform>& t) { return t ? t->localPosition().y : 0.0f; };
  wheels.push_back(SetWheelComponent(c.frontRight.Get(), steerLock, c.frontWheelDrive, height(c.frontRight)));
  wheels.push_back(SetWheelComponent(c.frontLeft.Get(), steerLock, c.frontWheelDrive, height(c.frontLeft)));
  wheels.push_back(SetWheelComponent(c.backRight.Get(), 0, c.backWheelDrive, height(c.backRight)));
  wheels.push_back(SetWheelComponent(c.backLeft.Get(), 0, c.backWheelDrive, height(c.backLeft)));
  BackRightWheel = c.backRight;
  BackLeftWheel = c.backLeft;
  ConfigureWheels();
}

// Gives all wheels the same suspension and friction. Front and rear differ only in the steering
// lock and drive flag set earlier.
void VehicleControl::ConfigureWheels() {
  const WheelSetting& s = carWheels.setting;
  for (WheelComponent& w : wheels) {
    WheelCollider* col = w.collider.Get();
    if (col == nullptr) continue;
    col->suspensionDistance = s.Distance;
    col->suspensionSpring.spring = carSetting.springs;
    col->suspensionSpring.damper = carSetting.dampers;
    col->suspensionSpring.targetPosition = 1;
    col->radius = s.Radius;
    col->mass = s.Weight;
    col->forwardFriction.extremumSlip = 2;
    col->forwardFriction.asymptoteSlip = 20;
    col->forwardFriction.asymptoteValue = 5000;
    col->forwardFriction.stiffness = carSetting.stiffness;
    col->sidewaysFriction.asymptoteSlip = 2;
    col->sidewaysFriction.asymptoteValue = 7500;
    col->sidewaysFriction.stiffness = carSetting.stiffness;
  }
}

void VehicleControl::Start() {
  // References already set are kept; only empty ones are looked up on the car.
  if (!status) status = GetComponent<StatusInGame>();
  if (!AIVScript) AIVScript = GetComponent<AIVehicle>();
  body_ = GetComponent<Rigidbody>();
  if (AIVehicle* ai = AIVScript.Get(); ai != nullptr && carSounds.horn) ai->horn = carSounds.horn->clip();
  // Remembers that the car began parked, so that Update() knows to bring its engine sounds back.
  carOff = AIVScript && AIVScript->vehicleStatus == VehicleStatus::EmptyOff;
  if (carOff) {
    for (auto& light : carLights.brakeLights)
      if (light) light->SetEnabled(false);
    for (auto& light : carLights.reverseLights)
      if (light) light->SetEnabled(false);
  }
  // An automatic box has no neutral step. Left true in gear 0, the flag would let
  // Gearbox::ShiftDown accept a change that goes nowhere, and the gear sound would play for it.
  if (carSetting.automaticGear) NeutralGear = false;
  SetUpWheels();
  if (carSetting.carSteer) steerCurAngle = Quat::EulerAngles(carSetting.carSteer->localRotation());
  // The default centre lies 0.8 m below the car's origin, which makes it harder to roll over.
  if (Rigidbody* b = body_.Get()) b->SetCenterOfMass(carSetting.shiftCentre);
}

VehicleStatus VehicleControl::Status() const {
  return AIVScript ? AIVScript->vehicleStatus : VehicleStatus::EmptyOn;
}

void VehicleControl::Update() {
  const VehicleStatus s = Status();
  if (s == VehicleStatus::EmptyOff) {
    if (carSounds.IdleEngine) carSounds.IdleEngine->SetMute(true);
    if (carSounds.nitro) carSounds.nitro->SetMute(true);
  } else if (carOff) {
    // Reached on the first frame after a car that began parked leaves EmptyOff; clearing carOff
    // makes it happen once.
    if (carSounds.IdleEngine) carSounds.IdleEngine->SetMute(false);
    if (carSounds.nitro) carSounds.nitro->SetMute(false);
    carOff = false;
  }
  AIVehicle* ai = AIVScript.Get();
  if (ai == nullptr) return;
  if (s == VehicleStatus::AI) {
    ai->AIActive = true;
  } else if (s == VehicleStatus::Player) {
    // While the hero drives, this class owns the gearbox and AIVehicle receives a copy each frame.
    ai->AIActive = false;
    ai->automaticGear = carSetting.automaticGear;
    ai->neutralGear = NeutralGear;
    ai->currentGear = currentGear;
    ai->motorRPM = motorRPM;
    ai->powerShift = powerShift;
    if (!carSetting.automaticGear) {
      if (Input::GetKeyDown(KeyCode::PageUp)) ShiftUp();
      if (Input::GetKeyDown(KeyCode::PageDown)) ShiftDown();
    }
    if (GameControl::horn || Input::GetKeyDown(KeyCode::H)) {
      // Cleared on use, so one press of the on-screen horn sounds once.
      GameControl::horn = false;
      if (carSounds.horn) carSounds.horn->Play();
    }
  } else if (s != VehicleStatus::ChasePlayer) {
    // The empty statuses end up here. ChasePlayer is left out, so AIActive keeps the value it had.
    ai->AIActive = false;
  }
}

DriveRequest VehicleControl::GatherRequest() const {
  DriveRequest r;
  switch (Status()) {
    case VehicleStatus::AI:
    case VehicleStatus::ChasePlayer:
      // AIVScript needs no test: without one Status() returns EmptyOn, which never reaches this
      // case.
      r.accel = AIVScript->AIAccel;
      r.steer = AIVScript->AISteer;
      r.brake = AIVScript->AIBrake;
      break;
    case VehicleStatus::Player: {
      const GameControl* control = GameControl::manager.Get();
      if (control != nullptr && control->controlMode == ControlMode::touch) {
        // The forward pedal wins when both are pressed; the back pedal counts only while it is 0.
        r.accel = GameControl::accelFwd != 0 ? GameControl::accelFwd : GameControl::accelBack;
        r.steer = GameControl::steerAmount;
        r.steerSlew = kTouchSteerSlew;
        r.brake = GameControl::brake;
        r.shift = GameControl::shift;
      } else {
        r.accel = GameControl::PadPedal();  // the keys' "Vertical", or the pad's triggers
        r.steer = Input::GetAxis("Horizontal");
        r.steerSlew = kKeyboardSteerSlew;
        r.brake = Input::GetButton("Jump");
        r.shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
      }
      break;
    }
    case VehicleStatus::EmptyOn:
    case VehicleStatus::EmptyOff:
      break;
  }
  // Limits every driver's values in one place, whichever source they came from.
  r.accel = Mathf::Clamp(r.accel, -1, 1);
  r.steer = Mathf::Clamp(r.steer, -1, 1);
  return r;
}

void VehicleControl::ShiftUp() {
  if (!Gearbox::ShiftUp(currentGear, NeutralGear, shiftDelay, static_cast<int>(carSetting.gears.size()),
                        carSetting.automaticGear))
    return;
  // Set only when the lever really moved; a refused change leaves the time and the sound alone.
  shiftTime = 1.5f;
  if (carSounds.gear) carSounds.gear->Play();
}

void VehicleControl::ShiftDown() {
  if (!Gearbox::ShiftDown(currentGear, NeutralGear, shiftDelay, carSetting.automaticGear)) return;
  shiftTime = 2;
  if (carSounds.gear) carSounds.gear->Play();
}

void VehicleControl::OnCollisionEnter(const Collision& collision) {
  Rigidbody* b = body_.Get();
  // A crash sound already playing is not restarted. The volume follows the car's own speed: 5 m/s
  // gives 0.5, 10 m/s or more gives 1, and a slow touch still gives 0.1.
  if (carSounds.crash && !carSounds.crash->isPlaying() && b != nullptr) {
    carSounds.crash->SetVolume(Mathf::Clamp(Vec3::Magnitude(b->velocity()) / 10, 0.1f, 1));
    carSounds.crash->Play();
  }
  // Water is handled before the car-to-car part, which would otherwise return early for an object
  // that is no car.
  if (collision.collider != nullptr && collision.collider->CompareTag(kTagHarbourWater)) {
    LostInWater();
    return;
  }
  if (collision.gameObject == nullptr || b == nullptr) return;
  // The object hit may be a part of a car, so the component is looked for on its root.
  VehicleControl* other =
      collision.gameObject->transform()->root()->gameObject()->GetComponent<VehicleControl>();
  if (other == nullptr || other == this) return;
  // A relative speed of 4 gives slip2 = 4, and 15 is capped at 10.
  other->slip2 = Mathf::Clamp(Vec3::Magnitude(collision.relativeVelocity), 0, 10);
  const Vector3 spin = b->angularVelocity();
  // Pitch and roll are halved and reversed to work against tumbling, while yaw is only halved: (2,
  // 4, -2) becomes (-1, 2, 1). Halving the vertical speed below keeps a hit from throwing the car
  // upward.
  b->SetAngularVelocity(Vector3(-0.5f * spin.x, 0.5f * spin.y, -0.5f * spin.z));
  Vector3 v = b->velocity();
  v.y *= 0.5f;
  b->SetVelocity(v);
}

void VehicleControl::OnCollisionStay(const Collision& collision) {
  if (collision.gameObject == nullptr) return;
  VehicleControl* other =
      collision.gameObject->transform()->root()->gameObject()->GetComponent<VehicleControl>();
  // While the cars stay in contact this replaces the value from the first impact, so even a hard
  // hit's 10 falls to 2.
  if (other != nullptr && other != this) other->slip2 = 2;
}

void VehicleControl::LostInWater() {
  // Touching the water again must not reload the scene or schedule the removal a second time.
  if (lostInWater_) return;
  lostInWater_ = true;
  if (Status() == VehicleStatus::Player) {
    SceneManager::ReloadActiveScene();
    return;
  }
  // Somebody else's car sinks: it is gone, the hero's level goes on.
  Destroy(gameObject(), kWaterRemoveDelay);
}

}  // namespace tc
