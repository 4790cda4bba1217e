#pragma once
// The hero's fists and feet. A punch or a kick plays its animation and its sounds and opens a short attack
// window (GlobalConstant::isAttack): while it is open, a pedestrian or enemy touched by one of the hero's
// colliders tagged "fightingOrgan" loses GlobalConstant::hitPower health (their side of the rule). A kick
// also switches on KickCollider, a sphere at the kicking foot, for exactly as long as the kick lasts.
//
// One attack at a time: a press during an attack is dropped, not queued, and in the same physics step a
// punch wins over a kick. The keyboard reads the held key, so holding X punches again the moment the last
// punch ends; the touch buttons punch and kick once per tap. The attack's end is a delayed call by name,
// which the animations may also call (PunchStop2 is only for the second punch clip's event).
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class Animator;
class AudioClip;
class AudioSource;
class Camera;
class Collider;

class FightController : public Behaviour {
  TC_COMPONENT(FightController)

 public:
  static constexpr float kPunchSound1Delay = 0.6f;     // s after the punch starts
  static constexpr float kPunchSound2Delay = 1.2f;     // s
  static constexpr float kPunchLength = 1.4f;          // s, the attack window of a punch
  static constexpr float kKickLength = 0.9f;           // s, the attack window and the kick collider's time
  static constexpr float kKickSoundDelayKeys = 0.6f;   // s, in the simple (keyboard) control mode
  static constexpr float kKickSoundDelayTouch = 0.5f;  // s, in the touch control mode

  std::vector<std::shared_ptr<AudioClip>> punchSound;  // one picked at random per sound (designer)
  std::vector<std::shared_ptr<AudioClip>> kickSound;   // one picked at random per sound (designer)
  Ref<Collider> KickCollider;                          // the kick's hit volume, on only during a kick
  std::vector<int> kickAnimStateSequence{0, 1};        // the kick variants drawn from: 0 kick 1, 1 kick 2
  Ref<Animator> animator;
  Ref<AudioSource> source;
  Ref<Camera> TPSCamera;
  bool isPress = false;  // an attack is under way
  int animstate = 0;     // the kick variant drawn last

  FightController();

  void PunchSoundPlay1();
  void PunchSoundPlay2();
  void kickSoundPlay();
  void PunchStop();
  void PunchStop2();
  void KickStop();
  void KickStop2();

  void Start() override;
  void FixedUpdate() override;

 private:
  void FaceAim();
  void Punch();
  void Kick();
  void PlayRandom(const std::vector<std::shared_ptr<AudioClip>>& clips);
  void EndAttack(const char* animationBool);
};

}  // namespace tc
