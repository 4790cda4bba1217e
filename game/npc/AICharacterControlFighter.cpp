// The street fighter's tick: provoked, he walks at the hero and brawls once he reaches him; otherwise he
// wanders. He lets go 8 s after the provoking blow (MoveControlAfterAttack), however the fight went.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/npc/AICharacterControl.h"

namespace tc {

void AICharacterControl::TickFighter() {
  if (!isAttack) {
    Wander();
    return;
  }
  NavMeshAgent* a = agent.Get();
  if (!a || !player) return;
  a->SetDestination(player->position());
  TurnTowardHero(kTurnRate);
  if (ArrivedAt(a->remainingDistance())) {
    SetMotorEnabled(false);
    SetBool("walkInAttack", false);
  } else {
    SetMotorEnabled(true);
    SetBool("walkInAttack", true);
  }
}

}  // namespace tc
