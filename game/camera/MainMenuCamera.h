#pragma once
// The menu camera: each frame it closes a share (frame time x speed) of the remaining way toward its
// target's placement, in position and in rotation, so it glides in, slows near the end and never
// overshoots. Moving or swapping the target redirects the glide at once; the menu gives each screen a
// target of its own.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class Transform;

class MainMenuCamera : public Behaviour {
  TC_COMPONENT(MainMenuCamera)

 public:
  Ref<Transform> target;
  float speed = 1;  // per second: the share of the remaining way closed per second of frame time

  void Update() override;
};

}  // namespace tc
