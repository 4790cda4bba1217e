/*
 * Steps a junction's light cycle, writes its state onto the nodes of the approaches, and lists the
 * exits open to an arriving car. Awake gives the exit nodes their road mode, Start caches those
 * nodes and writes the first lights, and Update counts the timers down. A TrafficTimer of 0 is
 * itself the mark of amber, so the phase has no flag that could disagree with it.
 */
#include "game/npc/WaysControl.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/npc/AIContoller.h"
#include "game/npc/Node.h"

namespace tc {

Ref<GameObject> WaysControl::Way(int exit) const {
  switch (exit) {
    case 1:
      return way1;
    case 2:
      return way2;
    case 3:
      return way3;
    case 4:
      return way4;
    default:
      return nullptr;
  }
}

int WaysControl::WayModeOf(int exit) const {
  switch (exit) {
    case 1:
      return way1Mode;
    case 2:
      return way2Mode;
    case 3:
      return way3Mode;
    case 4:
      return way4Mode;
    default:
      return 0;
  }
}

// The modes are set in Awake so that they are in place when VehiclePath::Start copies a first
// node's mode to the rest of its lane.
void WaysControl::Awake() {
  for (int k = 1; k <= std::min(ways, 4); ++k) {
    const Ref<GameObject> way = Way(k);
    Node* node = way ? way->GetComponent<Node>() : nullptr;
    if (node) node->mode = WayModeOf(k) == 1 ? "TwoWay" : "OnWay";
  }
}

void WaysControl::Start() {
  for (int k = 1; k <= 4; ++k) {
    const Ref<GameObject> way = Way(k);
    waysConnected[static_cast<size_t>(k - 1)] = way ? way->GetComponent<Node>() : nullptr;
  }
  TrafficWaitTimer = kAmberTime;
  // waysConnected has to be filled by now, because TrafficController falls back on it for an exit
  // without an approach.
  if (TCActive) {
    TrafficTimer = TrafficTime;
    TrafficController();
  }
}

void WaysControl::Update() {
  if (!isAutoMove) {
    if (!TCActive) return;
    const AIContoller* manager = AIContoller::manager.Get();
    if (!manager || !manager->player) return;
    const Vector3 d = manager->player->position() - transform()->position();
    if (glm::dot(d, d) > kCycleRange * kCycleRange) return;
  }
  const float dt = Time::deltaTime();
  const bool wasAmber = InAmber();
  if (TrafficTimer > 0) {
    TrafficTimer = std::max(0.0f, TrafficTimer - dt);
  } else {
    TrafficWaitTimer = std::max(0.0f, TrafficWaitTimer - dt);
    if (TrafficWaitTimer <= 0) {
      // With two groups the number runs 1, 2, 1. Refilling TrafficTimer is what ends amber, and
      // the phase test below then writes the new green.
      TrafficNumber = TrafficNumber >= TrafficWays ? 1 : TrafficNumber + 1;
      TrafficTimer = TrafficTime;
      TrafficWaitTimer = kAmberTime;
    }
  }
  // The lights change only where the cycle changes phase; between those their state is already written.
  if (InAmber() != wasAmber) TrafficController();
}

Node* WaysControl::LightNode(size_t exit) const {
  if (Node* approach = approaches[exit].Get()) return approach;
  return waysConnected[exit].Get();
}

// Example with two groups and trafficNumbers {5, 10, 0}: 5 has bits 0 and 2, so exits 1 and 3 form
// group 1, and 10 gives exits 2 and 4 to group 2. While TrafficNumber is 2, exits 2 and 4 get Go
// and the others Stop.
void WaysControl::TrafficController() {
  const size_t exits = std::min<size_t>(trafficMode.size(), 4);
  const size_t groups =
      std::min<size_t>(static_cast<size_t>(std::max(TrafficWays, 0)), trafficNumbers.size());
  for (size_t i = 0; i < groups; ++i) {
    for (size_t j = 0; j < exits; ++j) {
      if ((static_cast<unsigned>(trafficNumbers[i]) & (1u << j)) == 0) continue;
      Node* node = LightNode(j);
      if (!node) continue;
      if (InAmber()) {
        node->trafficMode = TrafficMode::Wait;
      } else {
        node->trafficMode = static_cast<int>(i) == TrafficNumber - 1 ? TrafficMode::Go : TrafficMode::Stop;
      }
      node->trafficNode = true;
    }
  }
}

std::vector<int> WaysControl::ExitsFrom(const Node* arrival) const {
  std::vector<int> open;
  int back = 0;
  for (int k = 1; k <= std::min(ways, 4); ++k) {
    if (!Way(k)) continue;
    // A null arrival must not be compared, or it would match an empty approach and drop that exit.
    // With three exits set and a car arriving on approaches[1], the result is {1, 3}.
    if (arrival && approaches[static_cast<size_t>(k - 1)].Get() == arrival) {
      back = k;
      continue;
    }
    open.push_back(k);
  }
  if (open.empty() && back != 0) open.push_back(back);
  return open;
}

}  // namespace tc
