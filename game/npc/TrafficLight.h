#pragma once
// The lamps of one approach: red for Stop, amber for Wait, green for Go, as currentNode's light says, and
// all three dark when the player is farther than kLampRange. Lamps are switched only when what they show
// changes, so a city of lights costs a distance test each per frame.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace tc {

class Node;

class TrafficLight : public Behaviour {
  TC_COMPONENT(TrafficLight)

 public:
  static constexpr float kLampRange = 200;  // m from the player beyond which the lamps are dark

  Ref<Node> currentNode;  // the node whose light this shows
  Ref<GameObject> redLight, yellowLight, greenLight;
  Ref<Node> nodeComponent;  // currentNode, taken on creation

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Show(bool red, bool yellow, bool green);

  Vector3 place_{0};  // lamps stand on their pole: where, taken at start
  int shown_ = -1;    // what the lamps show now: -1 unknown, 0 dark, else a TrafficMode
};

}  // namespace tc
