// The gunman's tick: provoked, he chases the hero, shoots from his stopping distance and fights with fists
// when the hero comes within fightrangeDistance; he stands down while the hero is out of reach.
#include "game/npc/AICharacterControl.h"

namespace tc {

void AICharacterControl::TickShooter() {
  if (isAttack) {
    EngageInRange(Chase(), false);
  } else {
    Wander();
  }
  GameOverCheck();
}

}  // namespace tc
