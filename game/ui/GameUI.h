#pragma once
// The game-play scene's heads-up display. Exactly one per game-play scene, reachable through Instance.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class Text;

class GameUI : public Behaviour {
  TC_COMPONENT(GameUI)

 public:
  static inline Ref<GameUI> Instance;  // the HUD of the loaded scene

  Ref<Text> targetKill;  // the shooting level's kill target, written by the mode set-up
};

}  // namespace tc
