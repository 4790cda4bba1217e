#pragma once
// The race ranking. Each frame every racer's record is ranked: more checkpoints passed first; on equal
// counts the car nearer its own next checkpoint first; equal in both, last frame's order stands. A record
// whose car is gone drops out. The player's record joins the scene's computer racers at start.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class InfoItem;

class PositionManager : public Behaviour {
  TC_COMPONENT(PositionManager)

 public:
  std::vector<Ref<InfoItem>> allBalls;  // every racer's record, in ranking order after each frame
  std::vector<int> indexList;           // the ranks, in ranking order

  void Start() override;
  void Update() override;

  // One ranking pass (the frame's work).
  void Rank();
};

}  // namespace tc
