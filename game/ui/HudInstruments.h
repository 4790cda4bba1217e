#pragma once
// Refreshes the HUD's instruments after the frame's movement: the mini map follows the hero while it is
// shown, and the vehicle instruments follow the car the vehicle camera is on while that camera is live.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class GameUI;

class HudInstruments : public Behaviour {
  TC_COMPONENT(HudInstruments)

 public:
  Ref<GameUI> hud;  // the GameUI on the same object when unset

  void LateUpdate() override;
};

}  // namespace tc
