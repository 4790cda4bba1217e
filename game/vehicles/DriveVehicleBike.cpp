// DriveVehicle: the bike's steps, and being thrown off it in a crash and getting up again.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameControl.h"
#include "game/core/GlobalConstant.h"
#include "game/npc/AIVehicle.h"
#include "game/vehicles/BikeControl.h"
#include "game/vehicles/CarComponents.h"
#include "game/vehicles/DriveVehicle.h"

namespace tc {
namespace {

// The animator parameter is a float, so Sit reaches it as 2.0.
float Status(PlayerBikeStatus s) { return static_cast<float>(static_cast<int32_t>(s)); }

}  // namespace

void DriveVehicle::GetinBike() {
  if (!carComponents || !handleTrigger || !sitPoint) {
    gettingOnBike = false;  // the bike went while he was getting on
    playerBikeStatus = PlayerBikeStatus::Idle;
    GlobalConstant::isOnBike = false;
    GlobalConstant::isOnVehicle = false;
    // The bike can vanish in any step, so the camera and his walking parts are put back whether or
    // not they had been switched yet.
    DriveCamera(false);
    LeaveVehicle();
    return;
  }
  const float t = StateTime();
  Transform* me = transform();
  // Moves to a later step. The state restarts so that the new step times itself from 0; t below
  // keeps the old value until the next frame.
  const auto next = [&](PlayerBikeStatus step) {
    SetAnimFloat("BikeStatus", Status(step));
    RestartState();
    playerBikeStatus = step;
  };

  switch (playerBikeStatus) {
    case PlayerBikeStatus::Idle:
      // Hanging under the seat before he walks keeps him with the bike should it roll; the test
      // makes this happen once.
      if (me->parent() != sitPoint->transform()) me->SetParent(sitPoint->transform(), true);
      ComponentsStatus(false);
      if (WalkToEntry()) {
        SetAnimFloat("BikeStatus", Status(PlayerBikeStatus::GettingOn));
        SetAnimBool("DriveBike", true);
        if (Animator* body = GetComponent<Animator>()) body->Play("Drive Bike", 0, 0);
        playerBikeStatus = PlayerBikeStatus::GettingOn;
      }
      break;

    case PlayerBikeStatus::GettingOn:
      carComponents->driving = false;  // the rider is thrown off (CarComponents)
      // For the first 40 percent of the clip he stays at the entry, then he moves to the seat; Sit
      // sets the exact pose if he has not arrived.
      if (t > 0.4f) WalkTo(*sitPoint->transform());
      if (t >= 1) next(PlayerBikeStatus::Sit);
      break;

    case PlayerBikeStatus::Sit:
      GlobalConstant::isOnVehicle = true;
      DriveCamera(true);
      me->SetPositionAndRotation(sitPoint->transform()->position(), sitPoint->transform()->rotation());
      if (m_AIVehicle) m_AIVehicle->vehicleStatus = VehicleStatus::Player;
      // Any change from the remembered count is a new crash. It is handled before the get-out
      // command, so a crash wins when both fall in one frame.
      if (const BikeControl* bike = m_BikeControl.Get(); bike && bike->crashCount != bikeCrashesSeen_) {
        bikeCrashesSeen_ = bike->crashCount;
        PlayerHit();
        break;
      }
      // Only after the sitting animation has played through: a tap that got him on cannot also get him off.
      if (t >= 1 && GetOutCommand()) {
        next(PlayerBikeStatus::GettingOff);
        if (m_AIVehicle) m_AIVehicle->vehicleStatus = VehicleStatus::EmptyOn;
        // In keyboard mode this is still true; left so, a switch to touch would read as a get-in
        // command at the next entry zone.
        GameControl::driving = false;
      }
      break;

    case PlayerBikeStatus::GettingOff:
      GlobalConstant::isOnVehicle = false;
      SetHeadLook(true);
      DriveCamera(false);
      // Up to 0.4 he stays put, from 0.4 to 0.8 he walks to the entry floor, and past 0.8 he is
      // released wherever he is.
      if (t <= 0.8f) {
        if (t > 0.4f) {
          WalkToEntry();
          SetAnimBool("DriveBike", false);
        }
        break;
      }
      GlobalConstant::isOnBike = false;
      gettingOnBike = false;
      LeaveVehicle();
      playerBikeStatus = PlayerBikeStatus::Idle;
      break;
  }
}

void DriveVehicle::PlayerHit() {
  // Starts the landing probe in Update; clearing isRecover as well lets LateToFall act for this
  // fall.
  isGround = false;
  isRecover = false;
  GlobalConstant::isOnVehicle = false;
  SetHeadLook(true);
  DriveCamera(false);
  GlobalConstant::isOnBike = false;
  gettingOnBike = false;
  GameControl::driving = false;

  transform()->SetParent(parentOnFoot_.Get(), true);
  playerBikeStatus = PlayerBikeStatus::Idle;
  if (m_AIVehicle) m_AIVehicle->vehicleStatus = VehicleStatus::EmptyOn;
  // Has to come before the push, because a kinematic body ignores forces.
  ComponentsStatus(true);
  if (Rigidbody* body = characterComponents.rigidbody.Get()) {
    // VelocityChange leaves mass out of it: he gains 50 m/s forward whatever he weighs.
    body->AddForce(transform()->forward() * kThrowSpeed, ForceMode::VelocityChange);
  }
  SetAnimBool("hitGround", false);
  SetAnimBool("DriveBike", false);
}

void DriveVehicle::Recover() {
  Transform* me = transform();
  me->SetRotation(Quat::Euler(0, Quat::EulerAngles(me->localRotation()).y, 0));
  SetAnimBool("BikeHit", false);
  SetAnimBool("hitGround", true);
  isRecover = true;
}

void DriveVehicle::LateToFall() {
  // After a normal landing Recover has already run 2 s earlier, so the call ends here.
  if (isRecover) return;
  isGround = true;
  SetAnimBool("BikeHit", true);
  Recover();
}

}  // namespace tc
