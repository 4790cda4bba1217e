// DriveVehicle: the car's steps, one per frame, each left when the hero's animation reaches its mark.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameControl.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "game/core/SoundManger.h"
#include "game/economy/AchievementNames.h"
#include "game/economy/AchievementUpdater.h"
#include "game/npc/AIVehicle.h"
#include "game/vehicles/CarComponents.h"
#include "game/vehicles/DriveVehicle.h"

namespace tc {
namespace {

constexpr float kDoorOpen = 45;        // degrees the door swings out
constexpr float kDoorOpenSpeed = 300;  // degrees/s as he pulls it open
constexpr float kDoorSpeed = 250;      // degrees/s every other swing
constexpr float kSeatTurnSpeed = 500;  // degrees/s as he turns his back to the seat

float Status(PlayerCarStatus s) { return static_cast<float>(static_cast<int32_t>(s)); }

}  // namespace

// Runs one switch case per call and picks the action inside it from t, the state time read once at
// the top. A step stays current over many calls, so whatever a case does without a time test is
// repeated on each of them.
void DriveVehicle::GetinCar() {
  // All the steps below use these three references unchecked, so losing any one of them abandons
  // the sequence from whichever step it had reached. The status returns to Idle so that the next
  // ride begins at the first step.
  if (!carComponents || !handleTrigger || !sitPoint) {
    gettingOnCar = false;  // the car went while he was getting in
    playerCarStatus = PlayerCarStatus::Idle;
    GlobalConstant::isOnVehicle = false;
    DriveCamera(false);
    LeaveVehicle();
    return;
  }
  const float t = StateTime();
  Transform* me = transform();
  // The animator's parameter, the state clock and playerCarStatus have to change together. If the
  // clock were not restarted, the new step would see t already at 1 or more and end at once.
  const auto next = [&](PlayerCarStatus step) {
    SetAnimFloat("CarStatus", Status(step));
    RestartState();
    playerCarStatus = step;
  };

  switch (playerCarStatus) {
    case PlayerCarStatus::Idle:
      if (me->parent() != sitPoint->transform()) me->SetParent(sitPoint->transform(), true);
      ComponentsStatus(false);
      if (WalkToEntry()) {
        // Idle ends on arrival, not on time, so it does without next(): the clip is started
        // explicitly here.
        SetAnimFloat("CarStatus", Status(PlayerCarStatus::OpenDoor));
        SetAnimBool("DriveCar", true);
        if (Animator* body = GetComponent<Animator>()) body->Play("Drive Car", 0, 0);
        PlayDoorSound(true);
        playerCarStatus = PlayerCarStatus::OpenDoor;
      }
      break;

    case PlayerCarStatus::OpenDoor:
      GlobalConstant::isOnVehicle = true;
      // The door waits until the hand is on it. At 300 degrees/s the 45 degrees take 0.15 s.
      if (t > 0.6f) TurnDoor(kDoorOpen, kDoorOpenSpeed);
      if (Rigidbody* body = characterComponents.rigidbody.Get()) body->SetInterpolate(false);
      if (jetAnim) jetAnim->SetTrigger("Close");
      if (t >= 1) next(PlayerCarStatus::inCar);
      break;

    case PlayerCarStatus::inCar:
      GlobalConstant::isOnVehicle = true;
      carComponents->driving = false;  // the computer driver is thrown out (CarComponents)
      // Up to 0.3 he only turns to the seat's own orientation; after that he is moved onto it.
      if (t > 0.3f) {
        WalkTo(*sitPoint->transform());
      } else {
        me->SetLocalRotation(Quat::RotateTowards(me->localRotation(), Quat::Euler(0, 0, 0),
                                                 kSeatTurnSpeed * Time::deltaTime()));
      }
      if (t >= 1) next(PlayerCarStatus::RollDoor);
      break;

    case PlayerCarStatus::RollDoor:
      if (t > 0.5f) TurnDoor(0, kDoorSpeed);
      if (t >= 1) {
        next(PlayerCarStatus::Sit);
        PlayDoorSound(false);
      }
      break;

    // The one step without a time limit: it is held until GetOutCommand(), and the camera, status
    // and tag are set again on each call.
    case PlayerCarStatus::Sit:
      GlobalConstant::isOnVehicle = true;
      // Adding the frame time makes the achievement count seconds spent driving a taxi.
      if (carComponents->taxi) AchievementUpdater::Instance().Add(kAchievementDriveTaxi, Time::deltaTime());
      DriveCamera(true);
      if (m_AIVehicle) m_AIVehicle->vehicleStatus = VehicleStatus::Player;
      TopParent = carComponents->gameObject();
      SetTopParentTag(kTagPlayerVehicle);
      // Has to follow the assignments above: they set the car to Player on this same call, and
      // would undo EmptyOn and the plain vehicle tag if they ran later.
      if (GetOutCommand()) {
        next(PlayerCarStatus::OutCar);
        if (m_AIVehicle) m_AIVehicle->vehicleStatus = VehicleStatus::EmptyOn;
        SetTopParentTag(kTagVehicle);
        PlayDoorSound(true);
        GameControl::driving = false;
      }
      break;

    case PlayerCarStatus::OutCar:
      SetHeadLook(true);
      if (SoundManger* sound = soundMangaer.Get()) sound->GamePlay();
      // The later phase is tested first: t = 0.2 swings the door, t = 0.4 walks him out. The
      // result of WalkToEntry() is ignored, as this step ends on time alone.
      if (t > 0.3f) {
        WalkToEntry();
      } else if (t > 0.1f) {
        TurnDoor(kDoorOpen, kDoorSpeed);
      }
      if (t >= 1) next(PlayerCarStatus::CloseDoor);
      break;

    case PlayerCarStatus::CloseDoor:
      DriveCamera(false);
      if (jetAnim) jetAnim->SetTrigger("Open");
      // Up to 0.5 the call ends at the break below, with the door swinging shut from 0.2 on. The
      // first call past 0.5 falls through to the final clean-up, which runs once because it sets
      // Idle.
      if (t <= 0.5f) {
        if (t > 0.2f) {
          TurnDoor(0, kDoorSpeed);
          SetAnimBool("DriveCar", false);
        }
        break;
      }
      gettingOnCar = false;
      LeaveVehicle();
      PlayDoorSound(false);
      playerCarStatus = PlayerCarStatus::Idle;
      GlobalConstant::isOnVehicle = false;
      break;
  }
}

}  // namespace tc
