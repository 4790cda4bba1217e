/*
 * Drives a non-player person: a coroutine takes the decisions at a fixed interval, while the frame
 * and physics callbacks handle animation, movement and damage. Awake fills the component
 * references, Start launches DecisionLoop, and Tick picks the behaviour from charaterAction.
 * Blows, kicks and cars lower status->hp in the physics callbacks, and Update or Tick usually
 * notices the empty health and calls Dead. isActive keeps the loop running, dead_ lets the death
 * happen once, and the GlobalConstant flags are shared between persons.
 */
#include "game/npc/AICharacterControl.h"

#include <cmath>
#include <exception>

#include "engine/anim/Animator.h"
#include "engine/anim/Ragdoll.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "game/economy/AchievementNames.h"
#include "game/economy/AchievementUpdater.h"
#include "game/missions/GameController.h"
#include "game/npc/AIVehicle.h"
#include "game/npc/StatusInGame.h"
#include "game/player/GunFire.h"
#include "kits/motor/ThirdPersonCharacter.h"
#include "kits/weapons/ObjectPool.h"
#include "kits/weapons/WeaponLauncher.h"

namespace tc {

using G = GlobalConstant;

AICharacterControl::AICharacterControl() {
  // OnTriggerEnter schedules this method by the same string, so the two spellings must match.
  RegisterMethod("MoveControlAfterAttack", &AICharacterControl::MoveControlAfterAttack);
  RegisterMethod("ResetStopingDistance", &AICharacterControl::ResetStopingDistance);
}

// A copy is a new person: its own loop, alive, nothing fired yet.
AICharacterControl::AICharacterControl(const AICharacterControl& other)
    : Behaviour(other),
      charaterAction(other.charaterAction),
      playerRoot(other.playerRoot),
      deathSoundClips(other.deathSoundClips),
      fightrangeDistance(other.fightrangeDistance),
      weapon(other.weapon),
      targetFinder(other.targetFinder),
      WeaponObj(other.WeaponObj),
      moneyBag(other.moneyBag),
      activeEnemy(other.activeEnemy),
      blood(other.blood),
      audioSource(other.audioSource),
      deathVoice(other.deathVoice),
      forcePoint(other.forcePoint) {}

void AICharacterControl::Awake() {
  // Only empty references are looked up, so one that is already set is kept.
  if (!h_animator) h_animator = GetComponent<Animator>();
  if (!agent) agent = GetComponent<NavMeshAgent>();
  if (!character) character = GetComponent<ThirdPersonCharacter>();
  if (!status) status = GetComponent<StatusInGame>();
  if (NavMeshAgent* a = agent.Get()) {
    // The agent carries the person; the motor only turns and animates him (see the header).
    a->SetUpdatePosition(true);
    // TurnTowardHero and the motor write the rotation, and an agent turning him as well would
    // compete with them.
    a->SetUpdateRotation(false);
  }
  // Must be set before Start launches DecisionLoop, which tests it before its first tick.
  isActive = true;
}

void AICharacterControl::Start() {
  // A PoliceManStatic gets no destination and looks up the hero at once. If the level is already
  // decided, playerFind clears isActive and the loop started below ends without a tick.
  if (charaterAction == CharacterAction::PoliceManStatic) {
    playerFind();
  } else if (NavMeshAgent* a = agent.Get()) {
    a->SetDestination(RandomNavmeshLocation(kWanderRadius));
  }
  ChangePosition();
}

void AICharacterControl::ChangePosition() { myRoutine = StartCoroutine(DecisionLoop()); }

// An exception in one tick is logged and the loop carries on after the usual wait. inTick_ is
// cleared on both paths because Dead reads it to learn whether it was called from inside this
// coroutine.
Routine AICharacterControl::DecisionLoop() {
  while (isActive) {
    try {
      inTick_ = true;
      Tick();
      inTick_ = false;
    } catch (const std::exception& error) {
      inTick_ = false;
      Log::Error(gameObject()->name(), ": ", error.what());
    }
    // The tick may have ended the person, so the loop leaves now instead of waiting out one more
    // interval.
    if (!isActive) break;
    co_await WaitForSeconds{kTickInterval};
  }
}

void AICharacterControl::Tick() {
  // Empty health ends all decisions, even while DueToDie still holds the death back in the frame
  // of the blow. A missing status is treated the same way.
  if (!status || status->hp <= 0) {
    if (DueToDie()) {
      Dead();
      isActive = false;
    }
    return;
  }
  // The hero is looked up only once an attack begins. If the level is over by then, playerFind
  // clears isActive and the loop stops after this tick.
  if (isAttack && !player) playerFind();
  switch (charaterAction) {
    case CharacterAction::Fighter:
      TickFighter();
      break;
    case CharacterAction::Runner:
      Wander();
      break;
    case CharacterAction::Shooter:
      TickShooter();
      break;
    case CharacterAction::PoliceManStatic:
      TickPoliceManStatic();
      break;
    case CharacterAction::PoliceMan:
      TickPoliceMan();
      break;
    case CharacterAction::Other:
      break;
  }
}

void AICharacterControl::Update() {
  // A blow that kills in a physics step leaves the fall to the next frame (the kick's scatter shows first).
  if (status && status->hp <= 0 && DueToDie()) {
    // Checking each frame spares the death a wait for the next decision tick. Whichever of Update
    // and Tick comes first does the work, and dead_ stops the other.
    Dead();
    isActive = false;
  }
  if (!dead_) PaceAnimation();
}

// With a fatal blow recorded in frame 500, this is false for the rest of frame 500 and true from
// 501 until Dead sets dead_.
bool AICharacterControl::DueToDie() const { return !dead_ && Time::frameCount() > killedInFrame_; }

void AICharacterControl::FixedUpdate() {
  if (dead_) return;
  ThirdPersonCharacter* motor = character.Get();
  NavMeshAgent* a = agent.Get();
  // While EngageInRange has the motor switched off, the step ends here and he is not moved by it.
  if (!motor || !motor->enabled() || !a || !a->isActiveAndEnabled()) return;
  // The motor gets half of the agent's wanted velocity: 3 m/s from the agent becomes an input of
  // 1.5.
  motor->Move(a->desiredVelocity() * 0.5f, false, false);
}

// --- wandering and finding the hero

void AICharacterControl::MuckAbout() {
  if (NavMeshAgent* a = agent.Get()) a->SetDestination(RandomNavmeshLocation(kWanderRadius));
}

Vector3 AICharacterControl::RandomNavmeshLocation(float radius) {
  // The point is drawn in a sphere around the person, then a mesh point is sought within the same
  // radius of it. With a radius of 10, the goal can thus lie up to 20 m away. A miss returns the
  // world origin.
  randomDirection = Random::insideUnitSphere() * radius + transform()->position();
  NavMeshHit hit;
  if (NavMesh::SamplePosition(randomDirection, hit, radius, kWanderAreaMask)) return hit.position;
  return Vector3(0);
}

void AICharacterControl::playerFind() {
  // This is also where a decided level ends the decision loop; player keeps its previous value.
  if (G::isGameOver || G::isGameSuccess) {
    isActive = false;
    return;
  }
  if (GameController* controller = GameController::Instance.Get(); controller && controller->MainPlayer) {
    player = controller->MainPlayer;
  } else if (GameObject* hero = GameObject::FindWithTag(kTagPlayer)) {
    // A scene without a game controller (a test bench, the workshop): the one tagged as the hero.
    player = hero->transform();
  }
}

// --- the shared steps

bool AICharacterControl::ArrivedAt(float remaining) const {
  // Chase returns infinity when the agent or the hero is missing, and that compares as not
  // arrived.
  return agent && remaining <= agent->stoppingDistance();
}

void AICharacterControl::Wander() {
  NavMeshAgent* a = agent.Get();
  // A disabled or missing agent has no usable path, so nothing is asked of it. Below, a path still
  // being computed does not count as lost.
  if (!a || !a->isActiveAndEnabled()) return;
  // A wander point off the mesh leaves no path at all: try another rather than stand for ever.
  const bool lost = !a->pathPending() && !a->hasPath();
  if (lost || a->remainingDistance() <= a->stoppingDistance()) MuckAbout();
}

void AICharacterControl::TurnTowardHero(float rate) {
  if (!player) return;
  Vector3 toHero = player->position() - transform()->position();
  // Dropping the height keeps him upright, turning about the vertical only. A hero directly above
  // or below then leaves a vector of no length, which cannot be normalised, hence the return.
  toHero.y = 0;
  if (glm::length(toHero) < 1e-4f) return;
  targetlook = Quat::LookRotation(glm::normalize(toHero));
  transform()->SetRotation(Quat::Slerp(transform()->rotation(), targetlook, rate * Time::deltaTime()));
}

float AICharacterControl::Chase() {
  NavMeshAgent* a = agent.Get();
  if (!a || !player) return kInfinity;
  // Setting the goal on each call makes the route follow a moving hero. The value returned is the
  // length left along that route, unlike DistanceToHero, which measures the straight line.
  a->SetDestination(player->position());
  TurnTowardHero(kTurnRate);
  return a->remainingDistance();
}

float AICharacterControl::DistanceToHero() const {
  if (!player) return kInfinity;
  return glm::length(player->position() - transform()->position());
}

void AICharacterControl::Melee() {
  G::isEnemyFight = true;
  SetBool("StartFight", true);
  if (WeaponObj) WeaponObj->SetActive(false);
}

void AICharacterControl::Shoot() {
  // Reverses what Melee sets, so he can change between the two from one tick to the next as the
  // hero's distance changes.
  if (WeaponObj) WeaponObj->SetActive(true);
  G::isEnemyFight = false;
  SetBool("StartFight", false);
  SetBool("weaponOn", true);
  FireWeapon();
}

void AICharacterControl::StandDown() {
  if (WeaponObj) WeaponObj->SetActive(false);
  SetBool("weaponOn", false);
  SetAgentSpeed(kStandDownSpeed);
  // EngageInRange switches the motor off on arrival; unless it is switched on again here,
  // FixedUpdate would keep skipping him when the hero moves away.
  SetMotorEnabled(true);
}

void AICharacterControl::GameOverCheck() {
  if (!G::isGameOver) return;
  isAttack = false;
  SetBool("onGameOver", true);
}

void AICharacterControl::EngageInRange(float remaining, bool voice) {
  // Arrival is judged by the route, the kind of attack by the straight line. With
  // fightrangeDistance at 2, an arrived person fights by hand when the hero is 1.5 m away and
  // shoots when he is 4 m away. A finite but longer route means he is still on his way, so he
  // stands down. An infinite one does neither and leaves the previous state in place.
  if (ArrivedAt(remaining)) {
    if (voice) HandsUpPlay();
    SetMotorEnabled(false);
    if (DistanceToHero() <= fightrangeDistance) {
      Melee();
    } else {
      Shoot();
    }
  } else if (std::isfinite(remaining)) {
    if (voice) HandsUpStop();
    StandDown();
  }
}

void AICharacterControl::FireWeapon() {
  // Counts calls, including those made without a weapon.
  ++shotsFired_;
  WeaponLauncher* gun = weapon.Get();
  if (!gun) return;
  // The aim is moved before the attempt, so it stands at the hero's present position, raised to
  // chest height, when the gun is tried.
  if (Transform* aim = targetFinder.Get(); aim && player) {
    aim->SetPosition(player->position() + Vector3(0, kChestHeight, 0));
  }
  GunFire::Attempt(*gun, Time::deltaTime());
}

// --- reactions

void AICharacterControl::RunOnFire() {
  if (dead_ || !status || status->hp <= 0) return;
  switch (charaterAction) {
    case CharacterAction::Fighter:
    case CharacterAction::Runner:
      if (G::isOnVehicle) return;
      SetBool("RunOnfire", true);
      SetAgentSpeed(kChaseSpeed);
      return;
    // A Shooter reacts as a PoliceMan does, except while policeManActive is set, which RunOver
    // does when the hero's car hits someone.
    case CharacterAction::Shooter:
      if (G::policeManActive) return;
      [[fallthrough]];
    case CharacterAction::PoliceMan:
      // Dropping the path ends his walk, and isAttack makes the next tick look up the hero if he
      // is not known yet.
      if (agent) agent->ResetPath();
      isAttack = true;
      SetBool("isShooter", true);
      SetBool("RunOnfire", false);
      return;
    case CharacterAction::PoliceManStatic:
    case CharacterAction::Other:
      return;
  }
}

void AICharacterControl::OnTriggerEnter(Collider& other) {
  if (dead_ || !status) return;
  if (other.CompareTag(kTagFightingOrgan) && G::isAttack) {
    // Stored with each blow, because Dead later pushes the falling body along this direction.
    NoteBlowFrom(other.transform()->position());
    status->hp -= G::hitPower;
    if (status->hp <= 0) {
      G::isEnemyFight = false;
      killedInFrame_ = Time::frameCount();
    } else {
      if (h_animator) h_animator->SetTrigger("getHit");
      // A survivor reacts by kind. A Fighter fights for kFightLength and is then sent off by
      // MoveControlAfterAttack, a Runner speeds up to flee, and a Shooter or PoliceMan drops his
      // path and goes over to attack.
      switch (charaterAction) {
        case CharacterAction::Fighter:
          if (WeaponObj) WeaponObj->SetActive(true);
          Log::Info("isFighter");
          isAttack = true;
          AttackAnimControl(true);
          G::isEnemyFight = true;
          Invoke("MoveControlAfterAttack", kFightLength);
          break;
        case CharacterAction::Runner:
          isAttack = true;
          SetBool("isRun", true);
          SetBool("isAttack", true);
          SetBool("RunOnfire", false);
          SetAgentSpeed(kFleeSpeed);
          Log::Info("RunAttack");
          break;
        case CharacterAction::Shooter:
        case CharacterAction::PoliceMan:
          if (agent) agent->ResetPath();
          isAttack = true;
          SetBool("isShooter", true);
          SetBool("RunOnfire", false);
          G::isEnemyFight = true;
          break;
        case CharacterAction::PoliceManStatic:
        case CharacterAction::Other:
          break;
      }
    }
  }
  if (other.CompareTag(kTagKick)) {
    status->hp -= kKickDamage;
    if (status->hp <= 0) {
      killedInFrame_ = Time::frameCount();
      // The kick throws the body at once; the rest of the death follows on the next frame.
      DisableRagdoll(true);
      const Vector3 from = transform()->position();
      // Each body is pushed away from the person's own position, so the limbs spread outward.
      // VelocityChange disregards mass, giving light and heavy parts the same added speed. A body
      // exactly at that position has no direction and is left alone.
      auto scatter = [&](Rigidbody* body) {
        Vector3 away = body->transform()->position() - from;
        if (glm::length(away) > 1e-4f)
          body->AddForce(glm::normalize(away) * kKickScatter, ForceMode::VelocityChange);
      };
      if (playerRoot) {
        for (Rigidbody* body : playerRoot->gameObject()->GetComponentsInChildren<Rigidbody>()) scatter(body);
      }
    }
  }
}

void AICharacterControl::OnCollisionEnter(const Collision& collision) {
  if (dead_ || !status || !collision.gameObject) return;
  GameObject* other = collision.gameObject;
  if (other->CompareTag(kTagFightingOrgan) && G::isAttack) {
    NoteBlowFrom(collision.transform->position());
    status->hp -= G::hitPower;
    if (status->hp <= 0) {
      G::isEnemyFight = false;
      G::isAttack = false;
      // Here a fatal blow ends him at once rather than a frame later, and the return keeps the
      // vehicle test below from handling someone already dead.
      Dead();
      return;
    }
  }
  const bool car = other->CompareTag(kTagVehicle) || other->CompareTag(kTagVehicleCollider) ||
                   other->CompareTag(kTagPlayerVehicle);
  if (!car || !collision.rigidbody) return;
  // The car's speed as it came in: the contact itself has already braked it.
  const float speed = glm::length(collision.relativeVelocity);
  // A slower touch does no harm: neither health nor the car's motion is changed.
  if (speed <= kRunOverSpeed) return;
  // This empties the health without recording a frame in killedInFrame_, so the next check in
  // Update or Tick need not hold the death back.
  RunOver(*collision.rigidbody);
  // A standing person is kinematic, a post to the car for the step they met in: he gives way at once and
  // the car keeps the pace it came in with, to plough on into his falling body.
  if (Collider* capsule = GetComponent<Collider>()) capsule->SetEnabled(false);
  if (!collision.rigidbody->isKinematic()) collision.rigidbody->SetVelocity(collision.relativeVelocity);
}

void AICharacterControl::NoteBlowFrom(const Vector3& hitter) {
  const Vector3 away = transform()->position() - hitter;
  // Unit direction from the hitter to the person. If the two positions coincide it is zero, and
  // the push in Dead then adds nothing.
  forceDiraction = glm::length(away) > 1e-4f ? glm::normalize(away) : Vector3(0);
}

void AICharacterControl::RunOver(const Rigidbody& car) {
  Transform* first = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
  ObjectPool* pool = ObjectPool::Instance();
  // The splash needs a prefab, a first child to place it at and the pool; if one is missing it is
  // left out and the death goes ahead.
  if (const GameObject* splash = blood.Get(); splash && first && pool) {
    pool->Spawn(splash, first->position(), first->rotation(), kBloodLifetime);
  }
  const AIVehicle* traffic = car.GetComponentInParent<AIVehicle>();
  const bool herosCar = car.CompareTag(kTagPlayerVehicle) ||
                        (traffic != nullptr && traffic->vehicleStatus == VehicleStatus::Player);
  // A person dies under any car that gets this far, but only the hero's raises the police flag and
  // counts toward the achievement.
  if (herosCar) {
    G::policeManActive = true;
    AchievementUpdater::Instance().Add(kAchievementKill100People, 1);
  }
  status->hp = 0;
}

void AICharacterControl::AttackAnimControl(bool attack) {
  // Keeps isAttack opposite to isRun and RunOnfire. The Runner's reaction to a blow sets its bools
  // one by one because it needs isAttack and isRun true together.
  SetBool("isAttack", attack);
  SetBool("isRun", !attack);
  SetBool("RunOnfire", !attack);
}

void AICharacterControl::MoveControlAfterAttack() {
  G::isEnemyFight = false;
  SetMotorEnabled(true);
  if (WeaponObj) WeaponObj->SetActive(false);
  SetAgentSpeed(kFleeSpeed);
  isAttack = false;
  AttackAnimControl(false);
  if (NavMeshAgent* a = agent.Get()) {
    // The agent is enabled before it is given orders, and MuckAbout comes last because ResetPath
    // would discard the new goal.
    a->SetEnabled(true);
    a->ResetPath();
  }
  MuckAbout();
}

void AICharacterControl::HandsUpPlay() {
  // EngageInRange calls this tick after tick, and the isPlaying test keeps the clip from
  // restarting each time.
  if (AudioSource* voice = audioSource.Get(); voice && !voice->isPlaying()) voice->Play();
}

void AICharacterControl::HandsUpStop() {
  if (AudioSource* voice = audioSource.Get(); voice && voice->isPlaying()) voice->Stop();
}

void AICharacterControl::ResetStopingDistance() {
  if (agent) agent->SetStoppingDistance(kStoppingDistanceReset);
}

void AICharacterControl::DisableRagdoll(bool active) {
  // Despite the method's name, true turns the ragdoll on. Without a Ragdoll component the bodies
  // and colliders under playerRoot are switched by hand: simulated and solid when active,
  // kinematic and without collision otherwise.
  if (Ragdoll* ragdoll = GetComponent<Ragdoll>()) {
    ragdoll->SetRagdoll(active);
    return;
  }
  if (!playerRoot) return;
  for (Rigidbody* body : playerRoot->gameObject()->GetComponentsInChildren<Rigidbody>()) {
    body->SetKinematic(!active);
  }
  for (Collider* c : playerRoot->gameObject()->GetComponentsInChildren<Collider>()) c->SetEnabled(active);
}

void AICharacterControl::Dead() {
  if (dead_) return;
  // Set before anything else, so that a second call returns at once and the money bag is dropped
  // once.
  dead_ = true;
  isActive = false;
  // From inside the loop, the loop ends itself on isActive (its first run, at Start, is not the
  // scheduler's to stop under it).
  if (myRoutine && !inTick_) StopCoroutine(myRoutine);
  if (WeaponObj) WeaponObj->SetActive(false);
  // The ragdoll's bodies take the fall; the capsule, standing, would only trip them.
  if (Rigidbody* body = GetComponent<Rigidbody>()) body->SetKinematic(true);
  if (Collider* capsule = GetComponent<Collider>()) capsule->SetEnabled(false);
  // An animator left running would go on posing the bones that the ragdoll is about to move.
  if (h_animator) h_animator->SetEnabled(false);
  if (character) character->SetEnabled(false);
  DisableRagdoll(true);
  // Only now: before the take-over the bodies are kinematic and out of the world, and taking over sets
  // their velocities from the bones' motion, which would wipe a push given earlier.
  if (Rigidbody* push = forcePoint.Get()) {
    push->AddForce(forceDiraction * kDeathPush, ForceMode::VelocityChange);
    push->AddForce(forceDiraction * kDeathPushAfter, ForceMode::VelocityChange);
  }
  HandsUpStop();
  // An empty list is ruled out first, since the draw below would have no valid index.
  if (AudioSource* voice = deathVoice.Get(); voice && !deathSoundClips.empty()) {
    voice->SetClip(
        deathSoundClips[static_cast<size_t>(Random::Range(0, static_cast<int>(deathSoundClips.size())))]);
    voice->Play();
  }
  // The agent carries the person's position, so it is removed and the body is left to the physics.
  if (NavMeshAgent* a = agent.Get()) Destroy(a);
  // The body stays for kRemoveAfter, while this component is destroyed at the end of the method,
  // after the last use of its fields.
  Destroy(gameObject(), kRemoveAfter);
  if (const GameObject* bag = moneyBag.Get()) {
    GameObject* copy = Instantiate(bag, transform()->position(), transform()->rotation());
    copy->SetActive(true);
  }
  Destroy(this);
}

// --- small helpers

void AICharacterControl::SetBool(const char* name, bool value) {
  // The callers do not test for a missing component: this helper and the two below skip the call
  // instead.
  if (h_animator) h_animator->SetBool(name, value);
}

void AICharacterControl::SetMotorEnabled(bool on) {
  if (character) character->SetEnabled(on);
}

void AICharacterControl::SetAgentSpeed(float speed) {
  if (agent) agent->SetSpeed(speed);
}

}  // namespace tc
