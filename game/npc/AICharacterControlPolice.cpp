// The two policemen's ticks. The patrolling one wanders until gunfire, a hit or a hit-and-run provokes
// him; then he chases, shouts and shoots. The static one stands at his post until an activation volume
// sets activeEnemy, wakes with a first shot and from then on chases like the other, and at game over goes
// back to wandering.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/core/GlobalConstant.h"
#include "game/npc/AICharacterControl.h"
#include "game/npc/StatusInGame.h"

namespace tc {

using G = GlobalConstant;

void AICharacterControl::TickPoliceMan() {
  if (isAttack) {
    EngageInRange(Chase(), true);
  } else if (status && status->hp > 0) {
    Wander();
  }
  GameOverCheck();
}

void AICharacterControl::TickPoliceManStatic() {
  NavMeshAgent* a = agent.Get();
  if (activeEnemy && !isPlayerInRange && !G::isGameOver && a) {
    isPlayerInRange = true;
    if (!a->enabled()) a->SetEnabled(true);
    a->SetSpeed(kChaseSpeed);
    a->Warp(transform()->position());
    if (!player) playerFind();
    if (player) a->SetDestination(player->position());
    TurnTowardHero(kStaticTurnRate);
    SetBool("isShooter", true);
    Shoot();
    const float remaining = a->remainingDistance();
    if (!ArrivedAt(remaining) && std::isfinite(remaining)) {
      HandsUpStop();
      StandDown();
    }
  }
  if (isPlayerInRange) EngageInRange(Chase(), true);
  if (G::isGameOver) {
    Wander();
    SetBool("onGameOver", true);
    isPlayerInRange = false;
  }
}

}  // namespace tc
