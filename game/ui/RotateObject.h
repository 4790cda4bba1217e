#pragma once
// Turns its object about its own vertical axis at a steady rate: the menu's turntable, a store stand.
#include "engine/core/Behaviour.h"

namespace tc {

class RotateObject : public Behaviour {
  TC_COMPONENT(RotateObject)

 public:
  int speed = 5;  // degrees per second

  void Update() override;
};

}  // namespace tc
