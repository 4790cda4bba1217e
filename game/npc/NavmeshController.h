#pragma once
// The simplest walker: at start it heads for a random navmesh point within 10 m (unless it is already on
// its way), and once the hero's fist or foot hits its trigger in a punch or a kick it turns on him,
// heading for the player placement with its attack animation. It never goes back to wandering.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace tc {

class Animator;
class NavMeshAgent;
class Transform;

class NavmeshController : public Behaviour {
  TC_COMPONENT(NavmeshController)

 public:
  static constexpr float kWanderRadius = 10;   // m, the first destination's reach
  static constexpr float kMovingSpeed = 0.1f;  // m/s of desired velocity: already on its way
  static constexpr int kWalkableAreaMask = 1;  // the walkable area alone

  Ref<NavMeshAgent> agent;   // found at start
  Ref<Animator> h_animator;  // found at start
  Ref<Transform> player;     // whom it attacks
  bool isAttack = false;

  // A walkable navmesh point near a random point within radius (m) of the walker; the world origin when
  // there is none.
  Vector3 RandomNavmeshLocation(float radius) const;
  void AttackAnimControl(bool attack);

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace tc
