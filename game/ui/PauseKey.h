#pragma once
// Escape on a keyboard, Start on a pad ("Cancel"): opens the pause panel from the running game and resumes
// from it, as the pause and resume buttons do. Other panels keep their own buttons.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class GameUI;

class PauseKey : public Behaviour {
  TC_COMPONENT(PauseKey)

 public:
  Ref<GameUI> hud;  // the GameUI on the same object when unset

  void Update() override;
};

}  // namespace tc
