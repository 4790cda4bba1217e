/*
 * Copies the first child's mode along the lane at start; with no children, or no Node on the
 * first, the modes stay as they are.
 */
#include "game/npc/VehiclePath.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/npc/Node.h"

namespace tc {

void VehiclePath::Start() {
  Transform* t = transform();
  if (t->childCount() == 0) return;
  firstNode = t->GetChild(0)->gameObject()->GetComponent<Node>();
  if (!firstNode) return;
  for (int i = 0; i < t->childCount(); ++i) {
    nodeComponent = t->GetChild(i)->gameObject()->GetComponent<Node>();
    if (nodeComponent) nodeComponent->mode = firstNode->mode;
  }
}

}  // namespace tc
