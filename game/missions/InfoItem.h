#pragma once
// A car's race record. For now it carries the checkpoint the car heads for, which the racing set-up points
// at the first checkpoint; counting checkpoints and ranking come with racing.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class Transform;

class InfoItem : public Behaviour {
  TC_COMPONENT(InfoItem)

 public:
  Ref<Transform> target;  // the checkpoint this car heads for
};

}  // namespace tc
