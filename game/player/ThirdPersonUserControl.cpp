/*
 * Splits input between frames and physics steps: Update latches a jump press, while FixedUpdate
 * settles aiming and firing, then running and control switches, and ends with a single call to the
 * motor. Firing can cut a step short, and then neither the switches nor the motor are reached. The
 * gun number and the shoot control, reloading and exercise flags live in GlobalConstant, shared
 * with other components. The gun number indexes both GunsObjects and firMuzzules, each checked
 * against its own size.
 */
#include "game/player/ThirdPersonUserControl.h"

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "game/core/Data.h"
#include "game/core/GameInput.h"
#include "game/core/GameModes.h"
#include "game/core/GlobalConstant.h"
#include "game/core/TouchZones.h"
#include "game/missions/ArrowManager.h"
#include "kits/motor/ThirdPersonCharacter.h"
#include "kits/touch/TouchControls.h"

namespace tc {

namespace {

using G = GlobalConstant;

constexpr float kAimYawOffset = 10;  // degrees right of the camera, so the gun points at the crosshair
constexpr float kAimTurnRate = 100;  // slerp fraction per second of step time: at once at 50 steps/s

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

bool IsShown(const Ref<GameObject>& object) { return object && object->activeSelf(); }

}  // namespace

void ThirdPersonUserControl::Start() {
  G::isReloadingTime = false;
  touchControl = FindObjectOfType<TouchControls>();
  G::isShootControlOn = G::Mode == kModeShooting;
  G::shootPos = false;
  animator = GetComponent<Animator>();
  m_Character = GetComponent<ThirdPersonCharacter>();
  if (Camera* cam = Camera::main()) {
    TPSCamera = cam;
    m_Cam = cam->transform();
  }
  // Comes last because ShootControl uses the touch layer and the animator found above.
  if (G::Mode == kModeShooting) ShootControl();
}

void ThirdPersonUserControl::ShootControl() {
  if (!TakeFirstPurchasedGun()) return;
  ShowOnlyGun(G::CurrrentGun);
  if (touchControl) touchControl->ShowZone(kTouchZoneFire);
  if (animator) {
    if (G::isPistol) {
      animator->SetBool("isSMpistol", true);
    } else {
      animator->SetBool("isSMGun", false);
    }
  }
}

bool ThirdPersonUserControl::TakeFirstPurchasedGun() {
  const std::vector<int> guns = Data::Instance().GetPurchaseGunsList();
  if (guns.empty()) {
    // A corrupt save reads as owning no gun: staying in fight control beats holding gun "nothing".
    if (!warnedNoGuns_) Log::Warning("No purchased gun in the save; staying in fight control");
    warnedNoGuns_ = true;
    return false;
  }
  G::isChangeControllToFire = true;
  G::CurrrentGun = guns.front();
  G::isShootControlOn = true;
  return true;
}

// Leaves isShootControlOn and CurrrentGun as they are, so GunShow can bring back the same model.
void ThirdPersonUserControl::GunHide() {
  if (auto* arrow = GetComponent<ArrowManager>()) arrow->BagOf();
  if (G::isShootControlOn) HideAllGuns();
}

void ThirdPersonUserControl::GunShow() {
  if (G::isShootControlOn) ShowOnlyGun(G::CurrrentGun);
}

void ThirdPersonUserControl::HideAllGuns() {
  for (const Ref<GameObject>& gun : GunsObjects) SetShown(gun, false);
}

// A gun number outside the list leaves the models hidden: with 3 models, both -1 and 3 show
// nothing.
void ThirdPersonUserControl::ShowOnlyGun(int gun) {
  HideAllGuns();
  if (gun >= 0 && gun < static_cast<int>(GunsObjects.size()))
    SetShown(GunsObjects[static_cast<size_t>(gun)], true);
}

void ThirdPersonUserControl::SetZones(std::span<const int> zones, bool shown) {
  if (!touchControl) return;
  for (int zone : zones) touchControl->SetZoneShown(zone, shown);
}

void ThirdPersonUserControl::SetMuzzle(bool on) {
  const int gun = G::CurrrentGun;
  if (gun < 0 || gun >= static_cast<int>(firMuzzules.size())) return;
  SetShown(firMuzzules[static_cast<size_t>(gun)].firMuzzul, on);
}

void ThirdPersonUserControl::Update() {
  if (animator) animator->SetBool("isReloading", G::isReloadingTime);
  // Keeps a press from an earlier frame: several frames can pass before the next physics step, and
  // a plain assignment would let a later one erase it.
  if (!m_Jump) m_Jump = GameInput::Pressed(GameAction::Jump);
  if (G::isBicepEquipment && gymEquipment.size() > 1 && !IsShown(gymEquipment[0])) {
    SetShown(gymEquipment[0], true);
    SetShown(gymEquipment[1], true);
  }
  if (G::isWeightEquipment && gymEquipment.size() > 2 && !IsShown(gymEquipment[2]))
    SetShown(gymEquipment[2], true);
}

void ThirdPersonUserControl::AimTurn() {
  Camera* cam = TPSCamera ? TPSCamera.Get() : Camera::main();
  if (cam == nullptr) return;
  // Only the yaw is used, so looking up or down does not tilt him: a camera yaw of 90 gives an aim
  // of 100.
  const float yaw = Quat::EulerAngles(cam->transform()->rotation()).y;
  const Quaternion aim = Quat::Euler(0, yaw + kAimYawOffset, 0);
  transform()->SetRotation(Quat::Slerp(transform()->rotation(), aim, Time::fixedDeltaTime() * kAimTurnRate));
}

void ThirdPersonUserControl::LeaveExercise() {
  // These must be cleared along with the hiding below, or the next Update would show the equipment
  // again.
  G::isWeightEquipment = false;
  G::isBicepEquipment = false;
  for (const Ref<GameObject>& equipment : gymEquipment) SetShown(equipment, false);
  if (animator) {
    animator->SetBool("exbicep", false);
    animator->SetBool("exweight", false);
    animator->SetBool("exrunning", false);
  }
  if (touchControl) {
    touchControl->HideZone(kTouchZoneExerciseExit);
    touchControl->ShowStick(kTouchStickMove);
  }
}

bool ThirdPersonUserControl::Firing() {
  const bool touch = GameInput::TouchMode();
  const bool pistol = G::isPistol;
  const std::string_view aimBool = pistol ? "isPistol" : "isShooting";
  if (!GameInput::Held(GameAction::Fire)) {
    if (animator) animator->SetBool(aimBool, false);
    G::shootPos = false;
    SetMuzzle(false);
    return true;
  }
  if (touch) {
    if (G::isGameOver || G::isGameSuccess) {
      if (!pistol) return true;
      SetMuzzle(false);
      G::isReloadingTime = false;
      return false;
    }
    if (G::ammoCount < 1) return true;
  }
  if (animator) animator->SetBool(aimBool, true);
  G::shootPos = true;
  AimTurn();
  G::firtFireTime -= Time::fixedDeltaTime();
  // Until the countdown falls below zero the rest of the step is skipped, so he turns to the aim
  // but gets no move. From 0.05 at 0.02 s a step it reads 0.03, 0.01, -0.01: the third step goes
  // through.
  if (G::firtFireTime >= 0) return false;
  const int gun = G::CurrrentGun;
  const float fireRate = gun >= 0 && gun < static_cast<int>(firMuzzules.size())
                             ? firMuzzules[static_cast<size_t>(gun)].fireRate
                             : 0.1f;
  // nextFireTime holds the last shot's time, so the gap is rounded up to whole steps: with a
  // fireRate of 0.05 and steps of 0.02 s, a shot at 1.00 is followed by one at 1.06. The steps
  // between take the else branch, which ends the flash.
  if (Time::time() > nextFireTime + fireRate) {
    nextFireTime = Time::time();
    SetMuzzle(!G::isReloadingTime);
  } else {
    SetMuzzle(false);
  }
  return true;
}

void ThirdPersonUserControl::SwitchToShootControl() {
  if (!TakeFirstPurchasedGun()) return;
  ShowOnlyGun(G::CurrrentGun);
  SetZones(kShootControlZones, true);
  SetZones(kFightControlZones, false);
}

// CurrrentGun is kept, but entering shoot control again takes the first purchased gun, not the one
// held last.
void ThirdPersonUserControl::SwitchToFightControl() {
  G::isShootControlOn = false;
  HideAllGuns();
  SetZones(kShootControlZones, false);
  SetZones(kFightControlZones, true);
}

void ThirdPersonUserControl::FixedUpdate() {
  if (G::Mode == kModeShooting) AimTurn();
  // The touch mode's rules differ here and there (the guide holds the hero, firing needs shoot control):
  // only those branch on the mode, every read goes through GameInput.
  const bool touch = GameInput::TouchMode();

  if (GameInput::Held(GameAction::ExerciseExit)) LeaveExercise();
  if (animator) animator->SetBool("isDance", GameInput::Held(GameAction::Dance));
  // With keys the model follows CurrrentGun every step, so a change made elsewhere shows by
  // itself; touch waits for isSwitchButtonPress below.
  if (!touch && G::isShootControlOn) ShowOnlyGun(G::CurrrentGun);

  const bool guideHolds = touch && G::isguide;
  h = guideHolds ? 0.0f : GameInput::Axis("Horizontal");
  v = guideHolds ? 0.0f : GameInput::Axis("Vertical");
  // Tested before fast running sets v to 1, so only the axes themselves start the sound.
  SetShown(swimingSoundSource, G::isSwmming && (h > 0 || v > 0));

  // A false from Firing skips the motor too, and a latched jump then waits for a later step.
  if ((!touch || G::isShootControlOn) && !Firing()) return;

  const bool fastRun = GameInput::Held(GameAction::Run) && !guideHolds;
  ThirdPersonCharacter* motor = m_Character ? m_Character.Get() : nullptr;
  if (fastRun && G::playerStamina > 0) {
    if (animator) animator->SetBool("isRunFast", true);
    // Fast running overrides the vertical axis, even one pulled back; h still counts.
    v = 1;
    if (motor) motor->m_MoveSpeedMultiplier = fastSpeed;
    G::isFastRunnig = true;
  } else {
    if (animator) animator->SetBool("isRunFast", false);
    if (motor) motor->m_MoveSpeedMultiplier = normalSpeed;
    G::isFastRunnig = false;
  }

  if (GameInput::HeldKeyOrTap(GameAction::ShootControl)) SwitchToShootControl();
  // Checked second, so fight control wins when both are asked for in one step.
  if (GameInput::Pressed(GameAction::FightControl)) SwitchToFightControl();
  if (touch && G::isSwitchButtonPress) {
    ShowOnlyGun(G::CurrrentGun);
    G::isSwitchButtonPress = false;
  }

  const bool crouch = GameInput::Held(GameAction::Crouch);
  if (m_Cam) {
    const Transform* cam = m_Cam.Get();
    // Flattened and brought back to length 1, so the camera's pitch does not slow him: a forward
    // of (0.6, -0.8, 0) becomes (1, 0, 0). Looking straight down leaves no direction, and the zero
    // vector avoids dividing by zero.
    const Vector3 flat = cam->forward() * Vector3(1, 0, 1);
    m_CamForward = glm::length(flat) > 1e-6f ? glm::normalize(flat) : Vector3(0);
    m_Move = v * m_CamForward + h * cam->right();
  } else {
    m_Move = v * Vector3(0, 0, 1) + h * Vector3(1, 0, 0);
  }
  if (motor) motor->Move(m_Move, crouch, m_Jump);
  m_Jump = false;
}

}  // namespace tc
