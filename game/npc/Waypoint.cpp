/*
 * Switches off the object's own mesh renderer at start, if present.
 */
#include "game/npc/Waypoint.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace tc {

void Waypoint::Start() {
  if (auto* r = gameObject()->GetComponent<MeshRenderer>()) r->SetEnabled(false);
}

}  // namespace tc
