#pragma once
// The guide arrow the open-world hero carries: each frame it turns toward the current guide point. In
// shooting mode there is nothing to guide to, so the arrow switches itself off for good.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace tc {

class GameObject;
class Transform;

class ArrowManager : public Behaviour {
  TC_COMPONENT(ArrowManager)

 public:
  Ref<Transform> target;       // where the arrow points: set by the mode set-up and by the guide points
  Ref<GameObject> arrow;       // the arrow model
  Ref<GameObject> bag;         // not read
  float speed = 200;           // radians per second; fast enough to point at the target every frame
  Vector3 targetDir{0, 0, 0};  // m, from the arrow to the target
  Vector3 newDir{0, 0, 0};
  float step = 0;  // radians turned this frame at most

  void Update() override;

  // Kept for the guide points that call them; they have nothing to do.
  void BagOn() {}
  void BagOf() {}
};

}  // namespace tc
