#pragma once
// Keeps its object's forward pointed at the target's position, each frame: a head, an eye or a camera on a
// pole that follows something.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class Transform;

class LookAtHead : public Behaviour {
  TC_COMPONENT(LookAtHead)

 public:
  Ref<Transform> target;

  void Update() override;
};

}  // namespace tc
