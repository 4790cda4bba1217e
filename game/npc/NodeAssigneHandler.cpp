/*
 * Pairs the two lists by index once at start, stopping at the shorter and skipping empty markers.
 */
#include "game/npc/NodeAssigneHandler.h"

#include "engine/core/GameObject.h"
#include "game/npc/NodeCounter.h"

namespace tc {

void NodeAssigneHandler::Start() {
  for (size_t i = 0; i < nodes.size() && i < nodeCounters.size(); ++i) {
    if (nodeCounters[i]) nodeCounters[i]->node = nodes[i];
  }
}

}  // namespace tc
