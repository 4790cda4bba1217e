// VehicleControl's drive train: the request, the gearbox, the engine speed, brakes, tyre softening,
// torque and steering, once per physics step.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/core/GameControl.h"
#include "game/core/GlobalConstant.h"
#include "game/npc/AIVehicle.h"
#include "game/vehicles/VehicleControl.h"

namespace tc {
namespace {

constexpr float kSteeringWheelTurn = -120;  // degrees of the steering-wheel model at full lock
constexpr float kEngineBrake = 1000;        // N·m on every wheel off the pedal
constexpr float kLimitBrake = 2000;         // N·m on a driven wheel past the speed limit

}  // namespace

// Order matters here: ApplyRequest sets accel and brake, the gearbox reads them with the driver's
// own sign, and only then may the reverse block flip accel. Lights, wantedRPM and DriveWheels work
// from the flipped value.
void VehicleControl::FixedUpdate() {
  Rigidbody* b = body_.Get();
  if (b == nullptr || wheels.empty()) return;
  const float dt = Time::fixedDeltaTime();
  const bool levelOver = GlobalConstant::isGameOver || GlobalConstant::isGameSuccess;

  if (Status() == VehicleStatus::Player) Screech();
  if (wrecked()) {
    StopWreck();
    return;
  }

  speed = Vec3::Magnitude(b->velocity()) * kSpeedUnitsPerMetre;
  if (AIVScript) AIVScript->vehicleSpeed = speed;
  // Falling from 90 to 75 in one step sets slip to 6; DriveWheels eases it back and divides tyre
  // stiffness by it. lastSpeed must be updated only after this test.
  if (speed < lastSpeed - 10 && slip < 10) slip = lastSpeed / 15;  // a sudden stop loosens the tyres
  lastSpeed = speed;
  slip2 = Mathf::MoveTowards(slip2, 0, 0.1f);

  request = levelOver ? DriveRequest{} : GatherRequest();
  ApplyRequest();

  if (Transform* wheel = carSetting.carSteer.Get()) {
    wheel->SetLocalRotation(Quat::Euler(steerCurAngle + Vector3(0, 0, steer * kSteeringWheelTurn)));
  }
  if (carSetting.automaticGear) AutomaticGearbox();

  // Reverse: the back pedal drives backwards once the car has stopped.
  if (speed < 1) Backward = true;
  // With gears[0] at -3 the flip applies below speed 30: accel -1 becomes 1, so DriveWheels skips
  // its braking branch and the negative ratio turns the torque backwards.
  if (currentGear == 0 && Backward) {
    if (speed < carSetting.gears[0] * -10) {
      accel = -accel;
    } else {
      Backward = false;
    }
  }

  Lights();
  // With accel held at 1 this climbs from 0 to 10%, 19%, 27% of kRevLimit and so on. DriveWheels
  // gives no torque to a wheel that spins faster.
  wantedRPM = 0.9f * wantedRPM + 0.1f * kRevLimit * accel;
  DriveWheels(dt);
  Sounds(dt);
}

void VehicleControl::ApplyRequest() {
  const DriveRequest& r = request;
  const VehicleStatus s = Status();
  if (s == VehicleStatus::EmptyOff) return;
  accel = r.accel;
  brake = r.brake;
  shift = r.shift;
  // A positive steerSlew is the most steer may change in one step; zero or less takes the
  // requested value at once.
  steer = r.steerSlew > 0 ? Mathf::MoveTowards(steer, r.steer, r.steerSlew) : r.steer;
  if (s == VehicleStatus::Player && !shift && powerShift > 0) GlobalConstant::isPowerShifting = false;
  if (!carWheels.wheels.frontWheelDrive && !carWheels.wheels.backWheelDrive) accel = 0;
}

void VehicleControl::AutomaticGearbox() {
  if (currentGear == 1 && accel < 0 && speed < 5) {
    ShiftDown();  // into reverse
  } else if (currentGear == 0 && accel > 0 && speed < 5) {
    ShiftUp();
  } else if (motorRPM > carSetting.shiftUpRPM && accel > 0 && speed > 10 && !brake) {
    ShiftUp();
  } else if (motorRPM < carSetting.shiftDownRPM && currentGear >= 2) {
    // Gear 1 is left out, so low revs alone never select reverse.
    ShiftDown();
  }
}

void VehicleControl::StopWreck() {
  for (WheelComponent& w : wheels) {
    if (WheelCollider* col = w.collider.Get()) {
      col->motorTorque = 0;
      col->brakeTorque = carSetting.brakePower;
    }
  }
  accel = 0;
  shift = false;
}

// Works in two passes. The first sets brakes and grip and gathers wheel speeds, and Boost picks
// curTorque; the second needs the finished motorRPM and curTorque to hand out torque and steering.
void VehicleControl::DriveWheels(float dt) {
  const float gearRatio = carSetting.gears[static_cast<size_t>(currentGear)];
  float engineFeedback = 0;
  int contributing = 0;

  for (size_t i = 0; i < wheels.size(); ++i) {
    WheelComponent& w = wheels[i];
    WheelCollider* col = w.collider.Get();
    if (col == nullptr) continue;
    const bool back = i >= 2;

    if (w.drive) {
      if (NeutralGear || (brake && currentGear <= 1)) {
        engineFeedback += carSetting.idleRPM * accel;
      } else {
        engineFeedback += col->rpm();
      }
      ++contributing;
    }

    const bool handBrakeOnly = brake && accel >= 0;
    if ((handBrakeOnly && back) || accel < 0) {
      if (accel > 0) {
        // Throttle against the hand brake loosens the tyres: at accel 1, slip goes 1% of the way
        // to 5 for each braked wheel.
        slip = Mathf::Lerp(slip, 5, accel * 0.01f);
      } else {
        slip = Mathf::Lerp(slip, 1, speed > 1 ? 0.002f : 0.02f);
      }
      wantedRPM = 0;
      col->brakeTorque = carSetting.brakePower;
      // w_rotate is shared by the wheels and holds the angle of the last one that rolled freely.
      // Resetting to it each step leaves WheelModel only one step's turn to add, so a braked wheel
      // looks held.
      w.rotation = w_rotate;
    } else if (handBrakeOnly) {
      col->brakeTorque = 0;  // the hand brake holds the back axle only
    } else {
      col->brakeTorque = (accel == 0 || NeutralGear) ? kEngineBrake : 0;
      const float target = speed <= 0 ? 0.01f : (speed <= 100 ? 1.5f : std::fabs(steer) + 1);
      slip = Mathf::Lerp(slip, target, 0.02f);
      w_rotate = w.rotation;
    }

    // Both softeners start at 0: a bare division would give the tyres infinite grip (or NaN).
    const float softness = std::max(slip + slip2, kMinSlip);
    col->forwardFriction.extremumSlip = 2;
    col->forwardFriction.asymptoteSlip = 20;
    col->forwardFriction.asymptoteValue = 5000;
    col->forwardFriction.stiffness = carSetting.stiffness / softness;
    col->sidewaysFriction.stiffness = carSetting.stiffness / softness;
    col->sidewaysFriction.extremumSlip = std::fabs(steer) + 0.3f;
    // The value feeds on itself: below speed 50 it shrinks each step to the floor of 1, above 50
    // it grows to the cap of 3.
    col->sidewaysFriction.extremumValue =
        Mathf::Clamp(col->sidewaysFriction.extremumValue * speed / 50, 1, 3);

    // Called once per wheel with a collider, so four such wheels move powerShift four times in a
    // step.
    Boost(dt);
    WheelModel(w, dt);
    WheelContact(w, i, dt);
  }

  if (contributing >= 2) engineFeedback /= static_cast<float>(contributing);
  motorRPM = 0.95f * motorRPM + 0.05f * std::fabs(engineFeedback * gearRatio);
  if (motorRPM > kRevLimit) motorRPM = kRevDrop;

  const float torque = curTorque * gearRatio * Efficiency(motorRPM);
  const bool forwardGear = currentGear > 0;
  for (WheelComponent& w : wheels) {
    WheelCollider* col = w.collider.Get();
    if (col == nullptr) continue;
    if (w.drive) {
      if (std::fabs(col->rpm()) > std::fabs(wantedRPM)) {
        col->motorTorque = 0;
      } else if (!brake && accel != 0 && !NeutralGear) {
        const bool underLimit = (forwardGear && speed < carSetting.LimitForwardSpeed) ||
                                (!forwardGear && speed < carSetting.LimitBackwardSpeed);
        if (underLimit) {
          // Torque builds on what the collider already has: a torque of 100 gives 100, 190, 271
          // and levels off near 1000.
          col->motorTorque = torque + 0.9f * col->motorTorque;
        } else {
          col->motorTorque = 0;
          col->brakeTorque = kLimitBrake;
        }
      } else {
        col->motorTorque = 0;
      }
    }
    if (brake || slip2 > 2) {
      col->steerAngle = Mathf::Lerp(col->steerAngle, steer * w.maxSteer, 0.02f);
    } else {
      const float lock = carSetting.maxSteerAngle;
      // With a lock of 25, steering is full up to speed 25 and halved at 50. The inner max keeps
      // the upper bound from falling below 1.
      col->steerAngle = steer * w.maxSteer / Mathf::Clamp(speed / lock, 1, std::max(lock, 1.0f));
    }
  }
}

void VehicleControl::Boost(float dt) {
  const bool boosting = shift && currentGear >= 2 && speed > 50 && shifmotor && std::fabs(steer) < 0.2f;
  const bool player = Status() == VehicleStatus::Player;
  if (boosting) {
    if (player) GlobalConstant::isPowerShifting = true;
    // An empty charge clears shifmotor, and boosting stays off until the charge has climbed past
    // 20 again, which stops it flickering on and off at zero.
    if (powerShift == 0) {
      shifmotor = false;
      if (player) GlobalConstant::isPowerShifting = false;
    }
    powerShift = Mathf::MoveTowards(powerShift, 0, 10 * dt);
    curTorque = carSetting.boostPower;
    BoostEffects(true, dt);
  } else {
    if (powerShift > 20) shifmotor = true;
    powerShift = Mathf::MoveTowards(powerShift, 100, 5 * dt);
    curTorque = carSetting.carPower;
    BoostEffects(false, dt);
    if (speed <= 20 && player) GlobalConstant::isPowerShifting = false;
  }
}

}  // namespace tc
