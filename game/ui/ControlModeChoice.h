#pragma once
// The pause panel's settings choice between keyboard and touch controls. The choice goes to the scene's
// GameControl, which keeps it for the scenes that follow; the label always says which one is live.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/ControlMode.h"

namespace tc {

class Text;

class ControlModeChoice : public Behaviour {
  TC_COMPONENT(ControlModeChoice)

 public:
  Ref<Text> label;

  // Bound to the choice's button.
  void Toggle();
  static std::string LabelFor(ControlMode mode);

  void OnEnable() override { ShowCurrent(); }
  void Update() override { ShowCurrent(); }

 private:
  void ShowCurrent();
};

}  // namespace tc
