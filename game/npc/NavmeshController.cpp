/*
 * Sends an agent to one random navmesh point at start, then turns it on the player when an
 * attacking limb enters its trigger. Start finds the agent and animator that the later steps use,
 * and each use is skipped if its component is missing.
 */
#include "game/npc/NavmeshController.h"

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"

namespace tc {

void NavmeshController::Start() {
  agent = gameObject()->GetComponent<NavMeshAgent>();
  h_animator = gameObject()->GetComponentInChildren<Animator>();
  if (agent && glm::length(agent->desiredVelocity()) < kMovingSpeed) {
    agent->SetDestination(RandomNavmeshLocation(kWanderRadius));
  }
}

Vector3 NavmeshController::RandomNavmeshLocation(float radius) const {
  const Vector3 point = transform()->position() + Random::insideUnitSphere() * radius;
  NavMeshHit hit;
  // The search reaches radius again from the random point, so with 10 m the result can lie up to
  // 20 m from the walker.
  if (NavMesh::SamplePosition(point, hit, radius, kWalkableAreaMask)) return hit.position;
  return Vector3(0, 0, 0);
}

void NavmeshController::AttackAnimControl(bool attack) {
  if (!h_animator) return;
  h_animator->SetBool("isAttack", attack);
  h_animator->SetBool("isRun", !attack);
}

void NavmeshController::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag(kTagFightingOrgan) || !GlobalConstant::isAttack) return;
  // The player's position is read once per hit; this code does not follow him between hits.
  if (agent && player) agent->SetDestination(player->position());
  isAttack = true;
  AttackAnimControl(true);
}

}  // namespace tc
