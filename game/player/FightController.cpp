/*
 * Turns punch and kick input into one timed attack at a time. FixedUpdate starts an attack, which
 * sets isPress and an animator bool and queues its sounds and its stop through Invoke. The stop
 * method clears both again, along with the global isAttack. Until it runs, isPress turns further
 * input away, so any new attack that sets isPress must also queue a stop.
 */
#include "game/player/FightController.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/core/GameInput.h"
#include "game/core/GlobalConstant.h"
#include "game/player/ThirdPersonUserControl.h"

namespace tc {

// Invoke names its target by string, so each delayed sound or stop that Punch and Kick queue needs
// its entry here.
FightController::FightController() {
  RegisterMethod("PunchSoundPlay1", &FightController::PunchSoundPlay1);
  RegisterMethod("PunchSoundPlay2", &FightController::PunchSoundPlay2);
  RegisterMethod("kickSoundPlay", &FightController::kickSoundPlay);
  RegisterMethod("PunchStop", &FightController::PunchStop);
  RegisterMethod("PunchStop2", &FightController::PunchStop2);
  RegisterMethod("KickStop", &FightController::KickStop);
  RegisterMethod("KickStop2", &FightController::KickStop2);
}

void FightController::Start() {
  animator = GetComponent<Animator>();
  source = GetComponent<AudioSource>();
  TPSCamera = Camera::main();
  GlobalConstant::isWalkOnWater = false;
}

void FightController::FixedUpdate() {
  if (GameInput::HeldKeyOrTap(GameAction::Punch) && !isPress) {
    FaceAim();
    Punch();
  }
  // After a punch has started isPress is set, so a kick never starts in the same step.
  if (GameInput::HeldKeyOrTap(GameAction::Kick) && !isPress) {
    FaceAim();
    Kick();
  }
}

// A hero without a ThirdPersonUserControl attacks in the direction he already faces.
void FightController::FaceAim() {
  // The same turn toward the camera's aim as the walking controller's, so fists and guns face alike.
  if (auto* control = GetComponent<ThirdPersonUserControl>()) control->AimTurn();
}

void FightController::Punch() {
  isPress = true;
  if (animator) animator->SetBool("isPunch", true);
  GlobalConstant::isAttack = true;
  Invoke("PunchSoundPlay1", kPunchSound1Delay);
  Invoke("PunchSoundPlay2", kPunchSound2Delay);
  Invoke("PunchStop", kPunchLength);
}

void FightController::Kick() {
  const bool touch = GameInput::TouchMode();
  // An empty sequence gives 0, the first kick, and avoids an index into nothing. A sequence of {0,
  // 0, 1} brings the second kick about one time in three, and any value other than 1 plays the
  // first.
  animstate = kickAnimStateSequence.empty() ? 0
                                            : kickAnimStateSequence[static_cast<size_t>(Random::Range(
                                                  0, static_cast<int>(kickAnimStateSequence.size())))];
  const bool second = animstate == 1;
  if (KickCollider) KickCollider->SetEnabled(true);
  isPress = true;
  if (animator) animator->SetBool(second ? "isKick2" : "isKick", true);
  Invoke("kickSoundPlay", touch ? kKickSoundDelayTouch : kKickSoundDelayKeys);
  // The stop must match the bool set above: KickStop clears isKick and KickStop2 clears isKick2,
  // so a mismatched pair would leave the kick's bool set.
  Invoke(second ? "KickStop2" : "KickStop", kKickLength);
  GlobalConstant::isAttack = true;
  if (!second && !touch) {
    // The keyboard's first kick lands with a flurry: two blows at once and the third with the foot.
    kickSoundPlay();
    kickSoundPlay();
  }
}

void FightController::PlayRandom(const std::vector<std::shared_ptr<AudioClip>>& clips) {
  // The empty test has to precede the draw, since a list without clips has no valid index.
  if (clips.empty() || !source) return;
  source->PlayOneShot(clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))], 1);
}

void FightController::PunchSoundPlay1() { PlayRandom(punchSound); }
void FightController::PunchSoundPlay2() { PlayRandom(punchSound); }
void FightController::kickSoundPlay() { PlayRandom(kickSound); }

// Shared end of every attack. The kick stops switch KickCollider off before calling it, so the
// foot no longer touches anything once isPress lets a new attack begin.
void FightController::EndAttack(const char* animationBool) {
  if (animator) animator->SetBool(animationBool, false);
  isPress = false;
  GlobalConstant::isAttack = false;
}

void FightController::PunchStop() { EndAttack("isPunch"); }
void FightController::PunchStop2() { EndAttack("isPunch2"); }

void FightController::KickStop() {
  if (KickCollider) KickCollider->SetEnabled(false);
  EndAttack("isKick");
}

void FightController::KickStop2() {
  if (KickCollider) KickCollider->SetEnabled(false);
  EndAttack("isKick2");
}

}  // namespace tc
