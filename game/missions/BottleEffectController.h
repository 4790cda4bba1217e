#pragma once
// A shooting-mode target. BottleBlast, called by the camera's aim when a shot finds the target, counts it
// toward the level's kill target (winning the level when the count is reached), lets its breaking effect
// loose to play for 4 s on its own, and removes the target at once.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class GameObject;

class BottleEffectController : public Behaviour {
  TC_COMPONENT(BottleEffectController)

 public:
  static constexpr float kEffectTime = 4;  // s the breaking effect outlives the bottle

  Ref<GameObject> paticleEffect;  // switched off under the target until it breaks (designer)

  void BottleBlast();

 private:
  bool blasted_ = false;  // a target counts once, however many shots reach it before it goes
};

}  // namespace tc
