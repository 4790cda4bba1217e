#pragma once
// A junction with up to four exits and, when TCActive, a light cycle: each group in turn has green for
// TrafficTime, then every lit approach shows amber for kAmberTime, then the next group gets green; the rest
// show red. The cycle runs only while the player is within kCycleRange (or always when isAutoMove).
//
// Exit k's way point (way1..way4, object names "1" for a lane's first point) is where a car leaves along
// road k; approaches[k - 1] is the last way point of the lane arriving along that road, the one whose cars
// wait on the light. A junction placed with one node per road leaves approaches empty: its lights are then
// written to the exits' own nodes.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace tc {

class Node;

class WaysControl : public Behaviour {
  TC_COMPONENT(WaysControl)

 public:
  enum class WayMode { Side = 1, Center = 2 };

  static constexpr float kAmberTime = 3;     // s, all lit approaches between two greens
  static constexpr float kCycleRange = 300;  // m from the player beyond which the cycle stands still

  int ways = 1;  // exits in use, 1..4
  bool TCActive = false;
  bool isAutoMove = false;
  int TrafficNumber = 1;                       // the group that has green, 1-based
  std::array<int, 3> trafficNumbers{0, 0, 0};  // bit j of entry i set = exit j + 1 belongs to group i + 1
  float TrafficTime = 10;                      // s of green per group
  int TrafficWays = 2;                         // groups cycled
  Ref<GameObject> way1, way2, way3, way4;
  int way1Mode = 0, way2Mode = 0, way3Mode = 0, way4Mode = 1;            // 1 = two-way road
  std::vector<std::string> trafficMode{"Way1", "Way2", "Way3", "Way4"};  // exits the cycle visits
  float TrafficTimer = 0;                                                // s of green left
  float TrafficWaitTimer = kAmberTime;     // s of amber left (kAmberTime: not in amber)
  float stopDistance = 4;                  // m, not read
  std::array<Ref<Node>, 4> waysConnected;  // the exits' nodes, filled at start
  std::array<Ref<Node>, 4> approaches;     // per exit, the node arriving along its road (may be empty)

  void Awake() override;
  void Start() override;
  void Update() override;
  // Writes the current state of the cycle to the lit approaches.
  void TrafficController();

  Ref<GameObject> Way(int exit) const;  // exit 1..4
  int WayModeOf(int exit) const;        // exit 1..4
  // The exits (1..ways) open to a car that arrived on arrival: every set exit but the one back along its
  // own road. A dead end, where that is all there is, leaves the way back.
  std::vector<int> ExitsFrom(const Node* arrival) const;
  bool InAmber() const { return TrafficTimer <= 0; }

 private:
  Node* LightNode(size_t exit) const;
};

}  // namespace tc
