#pragma once
// The level screens of the menu. The last level index of the chase, shooting and stunt modes is set by
// each mode's screen the first time it starts and read by the HUD's "next" button; until a screen has
// started once in the running game its total is 0.
#include "engine/core/Behaviour.h"

namespace tc {

class LevelSelection : public Behaviour {
  TC_COMPONENT(LevelSelection)

 public:
  static inline int totalChaseLevel = 0;
  static inline int totalShootingLevel = 0;
  static inline int totalStuntLevel = 0;
};

}  // namespace tc
