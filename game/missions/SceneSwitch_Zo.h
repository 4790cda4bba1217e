#pragma once
// The start scene's timed switch: time seconds after it starts, the scene at build position 1 (the menu)
// is loaded.
#include "engine/core/Behaviour.h"

namespace tc {

class SceneSwitch_Zo : public Behaviour {
  TC_COMPONENT(SceneSwitch_Zo)

 public:
  SceneSwitch_Zo();

  int time = 1;   // whole seconds to wait
  int scene = 0;  // not read

  void Start() override;
  void Switch();
};

}  // namespace tc
