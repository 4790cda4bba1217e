/*
 * Checks a way point's links as it wakes, logging an error for each missing neighbour; without a
 * next node, nodeState keeps its earlier value.
 */
#include "game/npc/Node.h"

#include "engine/core/Log.h"
#include "game/npc/WaysControl.h"

namespace tc {

void Node::Awake() {
  if (!previousNode) Log::Error("previousNode is missing on : ", parentPath, " Node ", gameObject()->name());
  if (nextNode) {
    nodeState = nextNode->GetComponent<WaysControl>() ? "NextPoint" : "PreviousPoint";
  } else {
    Log::Error("NextNode is missing on : ", parentPath, " Node ", gameObject()->name());
  }
}

}  // namespace tc
