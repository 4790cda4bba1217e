#pragma once
// Keeps a HUD element over a point of the world: each frame, after everything has moved, its rectangle is
// placed where the main camera sees target (raised by height) on the screen. Behind the camera or farther
// than maxDistance its graphic is hidden. The element's parent must cover the screen (a stretched group).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class Graphic;
class Transform;

class WorldLabel : public Behaviour {
  TC_COMPONENT(WorldLabel)

 public:
  Ref<Transform> target;    // what the label stands over
  float height = 2.2f;      // m above the target's origin
  float maxDistance = 150;  // m from the camera beyond which the label is hidden
  Ref<Graphic> graphic;     // shown and hidden by the camera's view

  void LateUpdate() override;
};

}  // namespace tc
