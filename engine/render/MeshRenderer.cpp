/*
 * Registers the component for drawing between OnEnable and OnDisable, and works out its world box
 * from the current transform at each call.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace tc {

Material& MeshRenderer::material() { return ownMaterial_.From(sharedMaterial); }

Bounds MeshRenderer::bounds() const {
  const Transform* t = transform();
  // Without a transform the empty box lies at the world origin.
  if (!mesh || !t) return Bounds(t ? t->position() : Vector3(0.0f), Vector3(0.0f));
  return TransformBounds(mesh->bounds(), TRS(t->position(), t->rotation(), t->lossyScale()));
}

void MeshRenderer::OnEnable() { RenderRegistry::Get().meshRenderers.Add(this, slot_); }
void MeshRenderer::OnDisable() { RenderRegistry::Get().meshRenderers.Remove(slot_); }

}  // namespace tc
