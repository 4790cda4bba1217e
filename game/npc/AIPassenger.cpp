/*
 * Walks a character to a car's passenger door, then steps him through boarding, riding and
 * leaving. Update chooses the stage: it walks until a trigger contact in Arrived sets isStop, then
 * runs GetinCar once a frame. GetinCar is a state machine on playerCarStatus whose timing comes
 * from the animator's normalized time, so Next must restart the clip at each change of step.
 * GlobalConstant::passengerInCar decides in OnEnable and in the Sit step whether he boards or
 * leaves, so it has to be set before the behaviour is enabled.
 */
#include "game/npc/AIPassenger.h"

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "game/npc/DestroyFarObject.h"
#include "game/vehicles/CarComponents.h"
#include "game/vehicles/CarEntryMoves.h"

namespace tc {
namespace {

constexpr const char* kRideState = "Ride Car";  // the passenger controller's state of the six steps
constexpr float kRepath = 0.5f;                 // m the door may move before the agent is sent again

// The animator's "CarStatus" parameter is a float, so the step goes through its integer value.
float Status(PlayerCarStatus s) { return static_cast<float>(static_cast<int32_t>(s)); }

}  // namespace

AIPassenger::AIPassenger() { RegisterMethod("DestroyObject", &AIPassenger::DestroyObject); }

// The three references are filled before enabling, so the first Update already has a door to walk
// to.
void AIPassenger::SendTo(const CarComponents& car) {
  doorPoint = car.door2nd;
  sitPoint = car.sitPoint2;
  triggerHandle = car.handleTrigger2;
  SetEnabled(true);
}

void AIPassenger::Awake() {
  if (!animator) animator = GetComponent<Animator>();
  if (!rigidBody) rigidBody = GetComponent<Rigidbody>();
  if (!navMeshAgent) navMeshAgent = GetComponent<NavMeshAgent>();
}

// Runs both for the walk to the car and for the exit. The isStop test keeps the agent off once he
// has arrived, since the boarding sequence moves him from then on.
void AIPassenger::OnEnable() {
  if (GlobalConstant::passengerInCar) {
    if (NavMeshAgent* agent = navMeshAgent.Get(); agent != nullptr && !isStop) agent->SetEnabled(true);
    if (Animator* a = animator.Get()) a->applyRootMotion = false;  // the agent carries him
    SetWalk(true);
  } else if (Animator* a = animator.Get()) {
    a->applyRootMotion = true;  // he walks away on his clip
  }
}

void AIPassenger::Update() {
  if (!doorPoint) {
    SetWalk(false);  // nowhere to go: he waits where he stands
    return;
  }
  if (!isStop) {
    WalkToCar();
    return;
  }
  if (!gettingOnCar) BoardingStarts();
  GetinCar();
}

void AIPassenger::OnTriggerEnter(Collider& other) { Arrived(other); }
void AIPassenger::OnTriggerStay(Collider& other) { Arrived(other); }

// Called from both enter and stay, so a volume switched on around him, or a contact that was
// refused earlier, still counts on a later step. Without a sitPoint the car cannot be compared and
// any volume with the tag is accepted.
void AIPassenger::Arrived(Collider& other) {
  if (isStop || !enabled() || !doorPoint || !other.CompareTag(kTagPassengerSitPoint)) return;
  // Only his own car's door: on the way he may pass the doors of the cars parked along the kerb.
  if (sitPoint && other.transform()->root() != sitPoint->transform()->root()) return;
  // Set so that the next Update leaves WalkToCar, which would otherwise switch the volume on
  // again.
  isStop = true;
  SetWalk(false);
  ShowSitVolume(false);
}

// Looks through the direct children of the car's root only, and keeps the match for later calls.
// The search repeats on each call until a volume is found.
void AIPassenger::ShowSitVolume(bool shown) {
  if (!sitVolume_) {
    const GameObject* car = Car();
    if (car == nullptr) return;
    const Transform* root = car->transform();
    for (int i = 0; i < root->childCount(); ++i) {
      GameObject* child = root->GetChild(i)->gameObject();
      if (child->CompareTag(kTagPassengerSitPoint)) sitVolume_ = child;
    }
  }
  if (sitVolume_ && sitVolume_->activeSelf() != shown) sitVolume_->SetActive(shown);
}

void AIPassenger::WalkToCar() {
  SetWalk(true);
  ShowSitVolume(true);
  const Vector3 door = doorPoint->transform()->position();
  NavMeshAgent* agent = navMeshAgent.Get();
  // The agent is sent on the first pass and again when the door has moved more than kRepath: a 0.3
  // m shift keeps the old path, 0.6 m asks for a new one. A refused destination or the end of the
  // path sets straightWalk_, which stays set, and the straight walk begins in the same frame.
  if (!straightWalk_ && agent != nullptr && agent->enabled() && agent->isOnNavMesh()) {
    const bool sent = agent->hasPath() || agent->pathPending();
    if (!sent || glm::length(door - sentTo_) > kRepath) {
      sentTo_ = door;
      straightWalk_ = !agent->SetDestination(door);
    } else if (!agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance()) {
      straightWalk_ = true;  // as near as the sidewalks go: the door is out on the road
    }
    if (!straightWalk_) return;
  }
  // An enabled agent would go on steering the position that is written directly below.
  if (agent != nullptr && agent->enabled()) agent->SetEnabled(false);
  // Straight at the entry point beside the door, on his own feet's level.
  Transform* me = transform();
  Vector3 to = (triggerHandle ? CarEntryMoves::EntryFloor(*triggerHandle) : door) - me->position();
  to.y = 0;
  const float dt = Time::deltaTime();
  // A zero-length direction cannot be normalized. He stands here until the trigger contact sets
  // isStop.
  if (glm::length(to) < 1e-4f) return;
  // The step is capped at the distance left: at 1.3 m/s a 0.02 s frame allows 0.026 m, but with
  // 0.01 m to go he moves 0.01 m and does not overshoot.
  me->SetPosition(me->position() + glm::normalize(to) * std::min(kWalkSpeed * dt, glm::length(to)));
  me->SetRotation(Quat::RotateTowards(me->rotation(), Quat::LookRotation(glm::normalize(to)),
                                      CarEntryMoves::kTurnSpeed * dt));
}

void AIPassenger::BoardingStarts() {
  gettingOnCar = true;
  if (Rigidbody* body = rigidBody.Get()) body->SetKinematic(true);
  if (NavMeshAgent* agent = navMeshAgent.Get()) agent->SetEnabled(false);
  if (auto* capsule = GetComponent<CapsuleCollider>()) capsule->SetEnabled(false);
}

// The time is read once, before the switch, so a step entered through Next is first run on the
// following frame with a fresh reading.
void AIPassenger::GetinCar() {
  if (!sitPoint || !triggerHandle) return;  // the car went: nothing to board
  const float t = StateTime();
  Transform* me = transform();
  Transform* seat = sitPoint->transform();

  switch (playerCarStatus) {
    case PlayerCarStatus::Idle:
      // Parented with his world pose kept, so he does not jump, and from here he moves along with
      // the car.
      if (me->parent() != seat) me->SetParent(seat, true);
      if (Animator* a = animator.Get()) a->SetFloat("CarStatus", Status(PlayerCarStatus::OpenDoor));
      if (WalkToEntry()) {
        if (Animator* a = animator.Get()) a->Play(kRideState, 0, 0);
        playerCarStatus = PlayerCarStatus::OpenDoor;
      }
      break;

    case PlayerCarStatus::OpenDoor:
      if (t > 0.2f) TurnDoor(kDoorOpen);
      if (t >= 1) Next(PlayerCarStatus::inCar);
      break;

    case PlayerCarStatus::inCar:
      if (t > 0.3f) CarEntryMoves::WalkTo(*me, seat->position(), seat->rotation(), Time::deltaTime());
      if (t >= 1) Next(PlayerCarStatus::RollDoor);
      break;

    case PlayerCarStatus::RollDoor:
      if (t > 0.5f) TurnDoor(0);
      if (t >= 1) Next(PlayerCarStatus::Sit);
      break;

    case PlayerCarStatus::Sit:
      // On the cushion, whatever the walk in left over.
      me->SetLocalPosition(Vector3(0));
      me->SetLocalRotation(Quat::Euler(0, 0, 0));
      if (t < 1) break;
      // Disabling stops Update while playerCarStatus stays at Sit. When he is enabled again with
      // passengerInCar cleared, this same step takes the other branch and starts the exit.
      if (GlobalConstant::passengerInCar) {
        SetEnabled(false);  // he rides along until the guide lets him out
        if (Animator* a = animator.Get()) a->applyRootMotion = false;
        HoldCar(false);
        SetCarClearDistance(kRideClearDistance);
      } else if (!isRun) {
        isRun = true;
        Next(PlayerCarStatus::OutCar);
        HoldCar(true);
        SetCarClearDistance(kClearDistance);
      }
      break;

    case PlayerCarStatus::OutCar:
      // The later threshold is tested first: at 0.2 the door turns, at 0.4 he walks out and the
      // door is left as it is.
      if (t > 0.3f) {
        WalkToEntry();
      } else if (t > 0.1f) {
        TurnDoor(kDoorOpen);
      }
      if (t >= 1) Next(PlayerCarStatus::CloseDoor);
      break;

    case PlayerCarStatus::CloseDoor:
      if (t <= 0.5f) break;
      TurnDoor(0);
      // Placed after TurnDoor so the door keeps closing on later frames, while the release below
      // runs once.
      if (isDestroy) break;
      // Once: the car goes free as he steps away, and he is on his own feet again.
      closeDoor = true;
      HoldCar(false);
      if (GameObject* car = Car()) {
        if (auto* body = car->GetComponent<Rigidbody>()) {
          body->SetVelocity(Vector3(0));
          body->SetAngularVelocity(Vector3(0));
        }
      }
      if (auto* capsule = GetComponent<CapsuleCollider>()) capsule->SetEnabled(true);
      if (Rigidbody* body = rigidBody.Get()) body->SetKinematic(true);
      me->SetParent(nullptr, true);
      // Keeps the heading and drops any tilt taken over from the car, so he stands upright.
      me->SetRotation(Quat::Euler(0, Quat::EulerAngles(me->rotation()).y, 0));
      isDestroy = true;
      DestroyObject();
      break;
  }
}

void AIPassenger::DestroyObject() { Destroy(gameObject(), kRemoveDelay); }

// Dereferences triggerHandle unchecked; GetinCar returns early when it is empty. True means the
// entry point is reached.
bool AIPassenger::WalkToEntry() {
  return CarEntryMoves::WalkTo(*transform(), CarEntryMoves::EntryFloor(*triggerHandle),
                               triggerHandle->transform()->rotation(), Time::deltaTime());
}

void AIPassenger::TurnDoor(float degrees) {
  CarEntryMoves::TurnDoor(doorPoint.Get(), degrees, kDoorSpeed, Time::deltaTime());
}

// The value is a fraction of the clip, not seconds: 0.5 is halfway and 1 is one full play.
float AIPassenger::StateTime() const {
  // Without an animator each step lasts one frame.
  const Animator* a = animator.Get();
  return a != nullptr ? a->GetCurrentAnimatorStateInfo(0).normalizedTime : 1.0f;
}

// Playing from 0 resets StateTime. Without it the old value of 1 or more would carry over and the
// next step would end at once.
void AIPassenger::Next(PlayerCarStatus step) {
  if (Animator* a = animator.Get()) {
    a->SetFloat("CarStatus", Status(step));
    a->Play(kRideState, 0, 0);
  }
  playerCarStatus = step;
}

// Writes the parameter only on a change, since WalkToCar asks for it every frame.
void AIPassenger::SetWalk(bool on) {
  if (Animator* a = animator.Get(); a != nullptr && a->GetBool("walk") != on) a->SetBool("walk", on);
}

// Found from the seat, not from his own parent, so it works before he is attached and after he is
// released. The car must be the root of its hierarchy.
GameObject* AIPassenger::Car() const {
  if (!sitPoint) return nullptr;
  return sitPoint->transform()->root()->gameObject();
}

// Held means kinematic: forces and collisions do not move the car while he climbs out.
void AIPassenger::HoldCar(bool held) const {
  GameObject* car = Car();
  if (car == nullptr) return;
  if (auto* body = car->GetComponent<Rigidbody>()) body->SetKinematic(held);
}

void AIPassenger::SetCarClearDistance(float metres) const {
  GameObject* car = Car();
  if (car == nullptr) return;
  if (auto* cleanUp = car->GetComponent<DestroyFarObject>()) cleanUp->clearDistance = metres;
}

}  // namespace tc
