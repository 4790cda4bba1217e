#pragma once
// A person on foot: a pedestrian, a street fighter, a gunman or a policeman. One component for every role
// (charaterAction); each role's tick is a function of its own (AICharacterControl<Role>.cpp), the steps
// they share (wander, chase, melee, shoot, stand down) live here.
//
// Who moves the person: the navigation agent owns the position (updatePosition on, updateRotation off),
// so people keep to the sidewalks, crossings and parks and to each other's room; the body is kinematic
// and follows the agent. The character motor owns the animation and the feet: every physics step it is
// handed the agent's desired velocity / 2 (a 6 m/s chase reads as a full run, a 1.2 m/s stroll as a
// walk), which turns the body toward the way it goes and drives the gait blend and the footsteps; a
// disabled motor (fist-fighting, shooting at close range) leaves the body to the decision loop's turn
// toward the hero. On death the ragdoll's bodies take over and the capsule lets go.
//
// Decisions run at 10 Hz in a routine (ChangePosition); only the death check runs every frame. Reactions
// come by tag: the hero's fists and feet ("fightingOrgan", while GlobalConstant::isAttack), his kick volume
// ("Kick"), cars ("Vehicle", "vehicle_collider", and the hero's own "P_Vehicle") faster than 4 m/s, and
// gunfire nearby through RunOnFire.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "game/npc/CharacterAction.h"

namespace tc {

class Animator;
class AudioClip;
class AudioSource;
class GameObject;
class NavMeshAgent;
class Rigidbody;
class StatusInGame;
class ThirdPersonCharacter;
class Transform;
class WeaponLauncher;

class AICharacterControl : public Behaviour {
  TC_COMPONENT(AICharacterControl)

 public:
  static constexpr float kTickInterval = 0.1f;   // s between decisions
  static constexpr float kFightLength = 8;       // s a provoked fighter fights before wandering again
  static constexpr float kWanderRadius = 200;    // m, how far a new wander point may be
  static constexpr float kRunOverSpeed = 4;      // m/s a car must beat to run a person over
  static constexpr float kChaseSpeed = 6;        // m/s, chasing, fleeing from gunfire and standing down
  static constexpr float kFleeSpeed = 7;         // m/s, a runner hit, a fighter let go
  static constexpr float kKickDamage = 20;       // hp a kick takes on top of the blow
  static constexpr float kKickScatter = 50;      // m/s given to each ragdoll body by a killing kick
  static constexpr float kDeathPush = 300;       // m/s × the last blow's direction, then kDeathPushAfter
  static constexpr float kDeathPushAfter = 80;   // m/s
  static constexpr float kRemoveAfter = 5;       // s from death until the body goes
  static constexpr float kBloodLifetime = 1;     // s
  static constexpr float kTurnRate = 10;         // × frame time: the share of a turn toward the hero
  static constexpr float kStaticTurnRate = 100;  // × frame time, a static policeman waking
  static constexpr float kStandDownSpeed = 6;    // m/s
  static constexpr float kStoppingDistanceReset = 14;  // m, ResetStopingDistance
  static constexpr float kChestHeight = 1.3f;          // m above the hero's soles, where the gun aims
  static constexpr int kWanderAreaMask = 1;            // wander points lie on the walkable area alone
  // Far from the camera a person's pose changes too little per frame to see: his animator runs every
  // second frame beyond kEveryFrameRange and every fourth beyond kEverySecondRange, on the game time it
  // missed, so the gait keeps its pace.
  static constexpr float kEveryFrameRange = 12;   // m
  static constexpr float kEverySecondRange = 30;  // m

  // Set up on Awake from the same object.
  Ref<NavMeshAgent> agent;
  Ref<ThirdPersonCharacter> character;

  CharacterAction charaterAction = CharacterAction::Runner;
  Ref<Transform> playerRoot;  // root of the ragdoll's bodies
  std::vector<std::shared_ptr<AudioClip>> deathSoundClips;
  Ref<Animator> h_animator;
  Ref<Transform> player;  // the hero's current body
  Ref<StatusInGame> status;
  Vector3 randomDirection{0, 0, 0};  // m, the last random wander point tried
  float fightrangeDistance = 2;      // m to the hero within which an armed person fights with fists
  Ref<WeaponLauncher> weapon;        // fires at the hero through targetFinder
  Ref<Transform> targetFinder;       // what the gun aims at: kept on the hero's chest while shooting
  Ref<GameObject> WeaponObj;         // the visible gun, shown while shooting
  Ref<GameObject> moneyBag;          // template dropped where the person dies
  bool activeEnemy = false;          // set by activation volumes; a static policeman waits for it
  Ref<GameObject> blood;             // template shown where a car hits, through the scene's pool
  Ref<AudioSource> audioSource;      // the hands-up voice
  Ref<AudioSource> deathVoice;       // the death cry's source
  Vector3 forceDiraction{0, 0, 0};   // unit, away from the last hitter
  bool isAttack = false;             // provoked and engaged
  bool isActive = true;              // the decision loop runs
  Ref<Rigidbody> forcePoint;         // the body that takes the death push
  RoutineHandle myRoutine{};
  Quaternion targetlook{1, 0, 0, 0};  // toward the hero
  bool isPlayerInRange = false;       // a static policeman has started his chase

  AICharacterControl();
  AICharacterControl(const AICharacterControl& other);

  void MuckAbout();
  Vector3 RandomNavmeshLocation(float radius);
  void playerFind();
  // Gunfire or a hit-and-run near this person (the near-object scanner calls it).
  void RunOnFire();
  void AttackAnimControl(bool attack);
  void MoveControlAfterAttack();
  void Dead();
  void DisableRagdoll(bool active);
  void HandsUpPlay();
  void HandsUpStop();
  void ResetStopingDistance();
  void ChangePosition();

  // One fire attempt of the gun at the hero's chest (the gun's rate and magazine decide whether a shot
  // leaves).
  void FireWeapon();
  int shotsFired() const { return shotsFired_; }  // fire attempts made
  bool isDead() const { return dead_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  Routine DecisionLoop();
  void Tick();
  void TickFighter();
  void TickShooter();
  void TickPoliceManStatic();
  void TickPoliceMan();

  // The shared steps.
  void Wander();
  float Chase();  // returns the agent's remaining distance (m)
  void TurnTowardHero(float rate);
  void Melee();
  void Shoot();
  void StandDown();
  void GameOverCheck();
  // Close in on the hero and fight him with fists or a gun (gunmen and police alike).
  void EngageInRange(float remaining, bool voice);
  float DistanceToHero() const;
  // A car came in faster than kRunOverSpeed: blood, the police alarm when the hero drove it, death.
  void RunOver(const Rigidbody& car);
  // The death push goes away from the last blow, whether a fist (trigger) or a body (collision) landed it.
  void NoteBlowFrom(const Vector3& hitter);
  bool ArrivedAt(float remaining) const;
  // Not dead yet, and not killed in this very frame.
  bool DueToDie() const;
  void SetBool(const char* name, bool value);
  void SetMotorEnabled(bool on);
  void SetAgentSpeed(float speed);
  // Runs the animator at the rate his distance from the camera calls for (AICharacterControlAnimation.cpp).
  void PaceAnimation();
  int AnimationStride() const;
  void StopPacingAnimation();

  bool dead_ = false;
  int shotsFired_ = 0;
  int64_t killedInFrame_ = -1;   // the frame a blow took the last hp
  bool inTick_ = false;          // the decision loop is running a tick
  bool pacingAnimator_ = false;  // his animator is switched off and advanced from here
  float animationDebt_ = 0;      // s of game time the paced animator has still to play
  int animationPhase_ = 0;       // spreads the far people's animator frames over the frames
};

}  // namespace tc
