// Once a frame: the engine's mute, who drives, the handlebar, the lean, the wheelie and the upright hold.
#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/npc/AIVehicle.h"
#include "game/vehicles/BikeControl.h"

namespace tc {
namespace {
constexpr float kUprightSlack = 0.05f;  // degrees of roll the upright hold leaves alone
}  // namespace

void BikeControl::Update() {
  SetUp();
  const float dt = Time::deltaTime();
  AIVehicle* ai = AIVScript.Get();
  const VehicleStatus status = ai ? ai->vehicleStatus : VehicleStatus::Player;

  const bool ridden = status == VehicleStatus::Player;
  if (ridden && !ridden_ && crash) Recover();
  ridden_ = ridden;

  AudioSource* engine = bikeSounds.IdleEngine.Get();
  AudioSource* nitro = bikeSounds.nitro.Get();
  if (status == VehicleStatus::EmptyOff) {
    if (engine) engine->SetMute(true);
    if (nitro) nitro->SetMute(true);
  } else if (bikeOff) {
    if (engine) engine->SetMute(false);
    if (nitro) nitro->SetMute(false);
    bikeOff = false;
  }

  if (ai) {
    ai->AIActive = status == VehicleStatus::AI;
    if (status == VehicleStatus::Player) {
      ai->automaticGear = bikeSetting.automaticGear;
      ai->neutralGear = NeutralGear;
      ai->currentGear = currentGear;
      ai->motorRPM = motorRPM;
      ai->powerShift = powerShift;
    }
  }
  if (status == VehicleStatus::Player && !bikeSetting.automaticGear) {
    if (Input::GetKeyDown(KeyCode::PageUp)) ShiftUp();
    if (Input::GetKeyDown(KeyCode::PageDown)) ShiftDown();
  }

  const BikeSetting& s = bikeSetting;
  steer2 = Mathf::LerpAngle(steer2, -steer * s.maxSteerAngle, 10 * dt);
  MotorRotation = Mathf::LerpAngle(MotorRotation, steer2 * s.maxTurn * Mathf::Clamp01(speed / 100), 5 * dt);
  if (Transform* handlebar = s.bikeSteer.Get()) {
    const WheelCollider* front = wheels[0].collider.Get();
    const float angle = front ? front->steerAngle : 0;
    handlebar->SetLocalRotation(SteerRotation * Quat::AngleAxis(angle, Vector3(0, 1, 0)));
  }

  Transform* mainBody = s.MainBody.Get();
  if (crash) {
    if (mainBody) mainBody->SetLocalRotation(Quaternion(1, 0, 0, 0));
    Wheelie = 0;
    return;
  }

  const float worldRoll = Quat::EulerAngles(transform()->rotation()).z;
  flipRotate = worldRoll > 90 && worldRoll < 270 ? 180.0f : 0.0f;

  Wheelie = std::clamp(Wheelie, 0.0f, s.maxWheelie);
  if (shifting) {
    // The faster the bike, the slower the nose rises. shifting implies more than 50 speed units.
    Wheelie = std::min(Wheelie + s.speedWheelie * dt / (std::max(speed, 1.0f) / 50), s.maxWheelie);
  } else {
    Wheelie = Mathf::MoveTowards(Wheelie, 0, 2 * s.speedWheelie * dt * 1.3f);
  }

  const float r = Quat::EulerAngles(transform()->localRotation()).z;
  const Quaternion deltaRotation1 = Quat::Euler(-Wheelie, 0, MotorRotation + flipRotate - r);
  if (mainBody) mainBody->SetLocalRotation(deltaRotation1);
  // The body is turned upright at the top of the next physics step, from its pose then: a turn queued now
  // would undo whatever moves the bike's transform in between (a respawn, a placement).
  uprightPending_ = true;
}

void BikeControl::HoldUpright() {
  if (!uprightPending_) return;
  uprightPending_ = false;
  Rigidbody* b = body_.Get();
  if (!b || crash) return;
  const float worldRoll = Quat::EulerAngles(transform()->rotation()).z;
  const float flip = worldRoll > 90 && worldRoll < 270 ? 180.0f : 0.0f;
  const float r = Quat::EulerAngles(transform()->localRotation()).z;
  const float correction = Mathf::DeltaAngle(r, flip);
  // A lean too small to see is left alone: turning the body, however little, would keep it from sleeping.
  if (std::fabs(correction) < kUprightSlack) return;
  const Quaternion deltaRotation2 = Quat::Euler(0, 0, correction);
  b->MoveRotation(transform()->rotation() * deltaRotation2);
}

}  // namespace tc
