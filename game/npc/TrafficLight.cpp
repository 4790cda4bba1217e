#include "game/npc/TrafficLight.h"

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "game/npc/AIContoller.h"
#include "game/npc/Node.h"

namespace tc {

void TrafficLight::Awake() { nodeComponent = currentNode; }

void TrafficLight::Update() {
  const AIContoller* manager = AIContoller::manager.Get();
  bool near = false;
  if (manager && manager->player) {
    const Vector3 d = manager->player->position() - transform()->position();
    near = glm::dot(d, d) <= kLampRange * kLampRange;
  }
  const Node* node = currentNode.Get();
  const int state = near && node ? static_cast<int>(node->trafficMode) : 0;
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
