/*
 * Takes the hero from an entry zone into a vehicle and supplies the walking, animation, door and
 * camera helpers that the sequence steps call. OnTriggerStay reads the command, and TakeVehicle
 * fills the references and raises either gettingOnCar or gettingOnBike. While that flag is up,
 * Update runs one step of the matching sequence per frame and the trigger callbacks stay quiet.
 * Separately, a false isGround makes Update look for a landing and schedule getting up.
 */
#include "game/vehicles/DriveVehicle.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/PlayerCamera.h"
#include "game/core/GameControl.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "game/core/SoundManger.h"
#include "game/npc/AIContoller.h"
#include "game/npc/AIVehicle.h"
#include "game/player/ThirdPersonUserControl.h"
#include "game/vehicles/BikeControl.h"
#include "game/vehicles/CarComponents.h"
#include "game/vehicles/CarEntryMoves.h"
#include "game/vehicles/VehicleCamera.h"
#include "game/vehicles/VehicleControl.h"
#include "kits/headlook/HeadLook.h"
#include "kits/motor/ThirdPersonCharacter.h"

namespace tc {
DriveVehicle::DriveVehicle() {
  // Update starts Recover and LateToFall by these strings, so a renamed method needs its string
  // changed in both places.
  RegisterMethod("Recover", &DriveVehicle::Recover);
  RegisterMethod("LateToFall", &DriveVehicle::LateToFall);
  RegisterMethod("incarSoundPlay", &DriveVehicle::incarSoundPlay);
}

void DriveVehicle::Awake() {
  CharacterComponents& parts = characterComponents;
  // Only empty slots are filled, so a part assigned beforehand is kept.
  if (!parts.rigidbody) parts.rigidbody = GetComponent<Rigidbody>();
  if (!parts.collider) parts.collider = GetComponent<Collider>();
  if (!parts.navObstacle) parts.navObstacle = GetComponent<NavMeshObstacle>();
  if (!parts.motor) parts.motor = GetComponent<ThirdPersonCharacter>();
  if (!parts.myThirdPersonUserControl)
    parts.myThirdPersonUserControl = GetComponent<ThirdPersonUserControl>();
  if (!jetAnim) {
    const auto animators = gameObject()->GetComponents<Animator>();
    // The second animator on the hero is taken as the jet pack's, so component order matters; with
    // just one, jetAnim stays empty.
    if (animators.size() > 1) jetAnim = animators[1];
  }
}

void DriveVehicle::Start() {
  anim_ = GetComponent<Animator>();
  soundMangaer = SoundManger::Instance();
  // These flags are shared globals that outlive the hero, so a level left while driving would
  // otherwise start with him still marked as in a vehicle.
  GlobalConstant::inCar = false;
  GlobalConstant::isOnVehicle = false;
}

void DriveVehicle::Update() {
  if (gettingOnCar) {
    GetinCar();
  } else if (gettingOnBike) {
    GetinBike();
  }
  if (isGround) return;
  const Transform* me = transform();
  // Every hit is examined, not just the nearest, because his own collider may lie on the ray and
  // would hide the road beneath it.
  for (const RaycastHit& hit : Physics::RaycastAll(me->position(), -me->up(), kGroundProbe)) {
    // The roads are "street", not "ground": a hero thrown onto a road must land there too, or he would
    // wait in the air pose for a landing that never comes.
    if (hit.collider == nullptr || hit.collider->gameObject() == gameObject()) continue;
    if (hit.collider->tag() != kTagGround && hit.collider->tag() != kTagStreet) continue;
    // Ends the probing, so one landing schedules each call once. Normally Recover runs at 3 s and
    // sets isRecover, and LateToFall then finds nothing to do at 5 s.
    isGround = true;
    SetAnimBool("BikeHit", true);
    Invoke("Recover", kRecoverDelay);
    Invoke("LateToFall", kLateToFallDelay);
    return;
  }
}

// ---------------------------------------------------------------- the entry zone

void DriveVehicle::OnTriggerStay(Collider& other) {
  if (other.tag() != kTagHandleTrigger || gettingOnCar || gettingOnBike) return;
  ShowGetInButton(true);
  if (!GetInCommand()) return;
  // The zone is a part of the vehicle, so the record is looked for upwards from it; a zone with no
  // AIVehicle above it starts nothing.
  if (auto* vehicle = other.GetComponentInParent<AIVehicle>()) TakeVehicle(*vehicle->gameObject());
}

void DriveVehicle::OnTriggerExit(Collider& other) {
  // His own collider goes off as the sequence starts, which reads as leaving the zone.
  if (other.tag() != kTagHandleTrigger || gettingOnCar || gettingOnBike) return;
  Log::Info("Trigger not Call");
  ShowGetInButton(false);
  if (ThirdPersonUserControl* control = characterComponents.myThirdPersonUserControl.Get())
    control->GunShow();
}

void DriveVehicle::TakeVehicle(GameObject& vehicle) {
  auto* record = vehicle.GetComponent<AIVehicle>();
  auto* parts = vehicle.GetComponent<CarComponents>();
  // All the checks come before the first change, so a vehicle without a seat or entry point leaves
  // the hero on foot with nothing to undo.
  if (record == nullptr || parts == nullptr || !parts->sitPoint || !parts->handleTrigger) return;
  SetHeadLook(false);
  m_AIVehicle = record;
  GlobalConstant::inCar = !record->isBike;
  if (ThirdPersonUserControl* control = characterComponents.myThirdPersonUserControl.Get())
    control->GunHide();
  carComponents = parts;
  handleTrigger = parts->handleTrigger;
  sitPoint = parts->sitPoint;
  door = record->isBike ? Ref<GameObject>() : parts->door;
  m_VehicleControl = vehicle.GetComponent<VehicleControl>();
  m_BikeControl = vehicle.GetComponent<BikeControl>();
  // The count is a baseline, so crashes from before he got on do not throw him: a bike that
  // already has 2 throws him when the count becomes 3.
  bikeCrashesSeen_ = m_BikeControl ? m_BikeControl->crashCount : 0;
  TopParent = &vehicle;
  // Must be read before the first step hangs him under the seat; LeaveVehicle and PlayerHit return
  // him to this parent.
  parentOnFoot_ = transform()->parent();
  gettingOnCar = !record->isBike;
  gettingOnBike = record->isBike;
  GlobalConstant::isOnBike = record->isBike;
  ShowGetInButton(false);
  // Whichever control got him in, the touch mode's get-out reads this: a switch to the on-screen controls
  // while he drives must not throw him out.
  GameControl::driving = true;
}

bool DriveVehicle::GetInCommand() const {
  const GameControl* control = GameControl::manager.Get();
  if (control == nullptr) return false;
  if (control->controlMode == ControlMode::simple) return Input::GetKey(KeyCode::F);
  // Touch mode uses one flag for both directions: true asks to get in here, false asks to get out
  // in GetOutCommand.
  return control->controlMode == ControlMode::touch && GameControl::driving;
}

bool DriveVehicle::GetOutCommand() const {
  const GameControl* control = GameControl::manager.Get();
  if (control == nullptr) return false;
  if (control->controlMode == ControlMode::simple) return Input::GetKey(KeyCode::F);
  return control->controlMode == ControlMode::touch && !GameControl::driving;
}

void DriveVehicle::ShowGetInButton(bool shown) const {
  const GameControl* control = GameControl::manager.Get();
  if (control != nullptr && control->getInVehicle) control->getInVehicle->SetActive(shown);
}

// ---------------------------------------------------------------- the hero's parts and the cameras

void DriveVehicle::ComponentsStatus(bool active) {
  CharacterComponents& parts = characterComponents;
  if (parts.myThirdPersonUserControl) parts.myThirdPersonUserControl->SetEnabled(active);
  if (parts.motor) parts.motor->SetEnabled(active);
  if (parts.navObstacle) parts.navObstacle->SetEnabled(active);
  if (parts.collider) parts.collider->SetEnabled(active);
  if (Rigidbody* body = parts.rigidbody.Get()) {
    // A kinematic body is not moved by gravity or contacts, so he stays where the seat and the
    // steps put him.
    body->SetKinematic(!active);
    body->SetInterpolate(active);
  }
}

void DriveVehicle::DriveCamera(bool on) {
  AIContoller* traffic = AIContoller::manager.Get();
  if (traffic == nullptr) return;
  VehicleCamera* follow = traffic->vehicleCamera.Get();
  // The view is copied before the camera is enabled. Distance is a copy too, so the boost back-off
  // reaches the camera only when this runs again, as the bike's Sit step does every frame.
  if (on && follow != nullptr && carComponents) {
    const CarComponents::CameraViewSetting& view = carComponents->cameraViewSetting;
    follow->cameraSwitchView = view.cameraViews;
    follow->distance = view.distance;
    follow->height = view.height;
    follow->Angle = view.Angle;
    follow->target = carComponents->transform();
  }
  if (PlayerCamera* onFoot = traffic->playerCamera.Get()) onFoot->SetEnabled(!on);
  if (follow != nullptr) follow->SetEnabled(on);
}

void DriveVehicle::SetHeadLook(bool on) const {
  if (auto* look = GetComponent<HeadLook>()) look->SetEnabled(on);
}

void DriveVehicle::SetTopParentTag(const char* tag) const {
  // The passenger tutorial keeps the vehicle's tag for its own rules.
  if (TopParent && !GlobalConstant::isTagChanged) TopParent->SetTag(tag);
}

void DriveVehicle::incarSoundPlay() {
  // The call can come by name after a delay, and the game may have ended in between.
  if (GlobalConstant::isGameOver) return;
  if (SoundManger* sound = soundMangaer.Get()) sound->InCarSound();
}

GameObject* DriveVehicle::DrivenVehicle() const {
  // carComponents alone proves nothing, since LeaveVehicle and PlayerHit leave it filled; the
  // flags tell whether he is still in it.
  if (!GlobalConstant::isOnVehicle || !(gettingOnCar || gettingOnBike) || !carComponents) return nullptr;
  return carComponents->gameObject();
}

float DriveVehicle::SpeedOf(const GameObject& vehicle) {
  const auto* body = vehicle.GetComponent<Rigidbody>();
  // A body moving at 20 m/s gives 20 x 2.7 = 54 units, whatever its direction, falling included.
  return body != nullptr ? glm::length(body->velocity()) * kSpeedUnitsPerMetrePerSecond : 0.0f;
}

// ---------------------------------------------------------------- moving and animating

bool DriveVehicle::WalkTo(const Vector3& position, const Quaternion& rotation) const {
  return CarEntryMoves::WalkTo(*transform(), position, rotation, Time::deltaTime());
}

bool DriveVehicle::WalkTo(const Transform& target) const {
  return WalkTo(target.position(), target.rotation());
}

bool DriveVehicle::WalkToEntry() const {
  // handleTrigger is used unchecked here, so a step must test it first, as GetinBike does at its
  // top.
  return WalkTo(CarEntryMoves::EntryFloor(*handleTrigger), handleTrigger->transform()->rotation());
}

void DriveVehicle::TurnDoor(float degrees, float speed) const {
  // A bike's empty door is passed on as null, which the shared move ignores.
  CarEntryMoves::TurnDoor(door.Get(), degrees, speed, Time::deltaTime());
}

float DriveVehicle::StateTime() const {
  // Without an animator the steps still end: each then lasts one frame.
  const Animator* body = anim_.Get();
  // 1 means the state has played through once, which satisfies every "t >= 1" test in the steps.
  return body != nullptr ? body->GetCurrentAnimatorStateInfo(0).normalizedTime : 1.0f;
}

void DriveVehicle::RestartState() const {
  Animator* body = anim_.Get();
  if (body == nullptr) return;
  // Plays the current state again from 0. Without this a new step would read the finished state's
  // time of 1 or more and end at once.
  body->Play(body->GetCurrentAnimatorStateInfo(0).name, 0, 0);
}

void DriveVehicle::SetAnimFloat(const char* name, float value) const {
  if (Animator* body = anim_.Get()) body->SetFloat(name, value);
}

void DriveVehicle::SetAnimBool(const char* name, bool value) const {
  if (Animator* body = anim_.Get()) body->SetBool(name, value);
}

void DriveVehicle::PlayDoorSound(bool open) const {
  const VehicleControl* car = m_VehicleControl.Get();
  // A vehicle without a VehicleControl has no door sounds and stays silent.
  if (car == nullptr) return;
  if (AudioSource* sound = (open ? car->carSounds.openDoor : car->carSounds.closeDoor).Get()) sound->Play();
}

void DriveVehicle::LeaveVehicle() {
  Transform* me = transform();
  // His world pose is kept, so he stands where the last step left him instead of jumping.
  me->SetParent(parentOnFoot_.Get(), true);
  ComponentsStatus(true);
  // Only the heading survives: leaving a tilted seat at (10, 90, 5) degrees he stands at (0, 90,
  // 0).
  me->SetRotation(Quat::Euler(0, Quat::EulerAngles(me->rotation()).y, 0));
}

}  // namespace tc
