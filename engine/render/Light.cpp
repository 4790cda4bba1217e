/*
 * Keeps each light in the render registry's list while enabled.
 */
#include "engine/render/Light.h"

namespace tc {

void Light::OnEnable() { RenderRegistry::Get().lights.Add(this, slot_); }
void Light::OnDisable() { RenderRegistry::Get().lights.Remove(slot_); }

}  // namespace tc
