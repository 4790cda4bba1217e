#pragma once
// Turns its object about the world's up axis, as a turntable does.
#include "engine/core/Behaviour.h"

namespace tc {

class RotateObject : public Behaviour {
  TC_COMPONENT(RotateObject)

 public:
  int speed = 5;  // degrees per second of game time

  void Update() override;
};

}  // namespace tc
