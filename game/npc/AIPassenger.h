#pragma once
// The tutorial's passenger: sent by the guide to the hero's car, he walks up to the passenger door, opens
// it, climbs in, shuts it and sits; told to leave, he opens it again, climbs out, shuts it and walks away,
// and is gone 10 s later. His steps mirror the hero's own car sequence (DriveVehicle) on the car's passenger
// side and are paced by his animation ("passenger" controller: bool "walk", float "CarStatus" 1 to 6).
//
// How the guide drives him: with GlobalConstant::passengerInCar set it enables him with the car's second
// door, seat and entry point (SendTo); once seated he switches himself off and rides along. To let him out
// it clears passengerInCar and enables him again; the sitting step then starts the exit.
//
// Who moves him: the navigation agent on the way to the car (where the sidewalks end short of the door he
// walks the last stretch straight), the sequence from the entry point on, his walking clip's root motion
// after he has shut the door. His body stays kinematic throughout: his capsule is off while he is inside,
// and a dynamic body under the car would drop through the seat.
//
// He stops walking in his car's "passengerSitPoint" volume, which cars carry switched off (it would meet the
// road every step): he switches it on for the walk and off again once he is there.
//
// While he rides, the car is not cleared for its distance (its DestroyFarObject reaches 50000 m) and its
// body is free to drive; as he gets out it is held still and cleared at 150 m again.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "game/vehicles/DriveVehicle.h"

namespace tc {

class Animator;
class CarComponents;
class Collider;
class GameObject;
class NavMeshAgent;
class Rigidbody;

class AIPassenger : public Behaviour {
  TC_COMPONENT(AIPassenger)

 public:
  using PlayerCarStatus = tc::PlayerCarStatus;

  static constexpr float kDoorOpen = -45;    // degrees: the passenger door swings the other way
  static constexpr float kDoorSpeed = 250;   // degrees/s
  static constexpr float kWalkSpeed = 1.3f;  // m/s on the last stretch to the door, as his clip walks
  static constexpr float kRideClearDistance = 50000;  // m: a car carrying him is never cleared
  static constexpr float kClearDistance = 150;        // m: the clean-up's usual distance, back when he is out
  static constexpr float kRemoveDelay = 10;           // s after shutting the door

  AIPassenger();

  Ref<Animator> animator;          // found on his object when left empty
  Ref<GameObject> doorPoint;       // the door to swing (the car's door2nd)
  float moveSpeed = 10;            // m/s; the sequence walks at its own pace and does not read it
  Ref<Rigidbody> rigidBody;        // found on his object when left empty
  Ref<NavMeshAgent> navMeshAgent;  // found on his object when left empty
  Ref<GameObject> sitPoint;        // the passenger seat (the car's sitPoint2)
  Ref<GameObject> triggerHandle;   // the passenger-side entry point (the car's handleTrigger2)
  bool gettingOnCar = false;       // the sequence has taken over from the walk
  bool isStop = false;             // reached the car
  bool closeDoor = false;          // the door is shut behind him on the way out
  PlayerCarStatus playerCarStatus = PlayerCarStatus::Idle;
  bool isRun = false;      // the exit has started
  bool isDestroy = false;  // removal scheduled

  // The guide's hand-over: the car's passenger door, seat and entry point, and this behaviour on.
  void SendTo(const CarComponents& car);
  // One step of the sequence.
  void GetinCar();
  // Removes him kRemoveDelay s later.
  void DestroyObject();

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;

 private:
  void WalkToCar();
  // Switches the car's "passengerSitPoint" volume on while he walks to it, off once he is there.
  void ShowSitVolume(bool shown);
  void Arrived(Collider& other);
  void BoardingStarts();
  bool WalkToEntry();
  void TurnDoor(float degrees);
  float StateTime() const;
  void Next(PlayerCarStatus step);
  void SetWalk(bool on);
  // The car: the root above his seat, its body and its clean-up.
  GameObject* Car() const;
  void HoldCar(bool held) const;
  void SetCarClearDistance(float metres) const;

  bool straightWalk_ = false;  // the agent got him as far as the sidewalks go
  Vector3 sentTo_{0, 0, 0};    // m, where the door was when the agent was last sent to it
  Ref<GameObject> sitVolume_;  // his car's volume, switched on for the walk
};

}  // namespace tc
