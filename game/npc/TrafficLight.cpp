/*
 * Turns a node's light state into lamp switches, ending the update early while the state equals
 * the one last shown.
 */
#include "game/npc/TrafficLight.h"

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "game/npc/AIContoller.h"
#include "game/npc/Node.h"

namespace tc {

void TrafficLight::Awake() { nodeComponent = currentNode; }

void TrafficLight::Start() { place_ = transform()->position(); }

void TrafficLight::Update() {
  const AIContoller* manager = AIContoller::manager.Get();
  bool near = false;
  if (manager && manager->player) {
    const Vector3 d = manager->player->position() - place_;
    // Squared lengths are compared, which spares a square root: 200 m becomes 40000.
    near = glm::dot(d, d) <= kLampRange * kLampRange;
  }
  // Far lamps touch nothing but themselves: the node is looked at only when they are lit.
  const Node* node = near ? currentNode.Get() : nullptr;
  const int state = node ? static_cast<int>(node->trafficMode) : 0;
  // shown_ starts at -1, which no state equals here, so the first update writes the lamps even
  // when the state is 0 and they must go dark.
  if (state == shown_) return;
  shown_ = state;
  Show(state == static_cast<int>(TrafficMode::Stop), state == static_cast<int>(TrafficMode::Wait),
       state == static_cast<int>(TrafficMode::Go));
}

void TrafficLight::Show(bool red, bool yellow, bool green) {
  if (redLight) redLight->SetActive(red);
  if (yellowLight) yellowLight->SetActive(yellow);
  if (greenLight) greenLight->SetActive(green);
}

}  // namespace tc
