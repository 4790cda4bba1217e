#pragma once
// Draws a mesh with a material at its object's placement. Switching the component off (SetEnabled) hides
// the mesh and leaves the object alone. Renderers that share mesh and material are drawn as one instanced
// batch; static ones are merged into one mesh per patch of ground (see StaticBatches).
#include "engine/core/Behaviour.h"
#include "engine/render/BoundsTransform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderRegistry.h"

namespace tc {

class MeshRenderer : public Behaviour {
  TC_COMPONENT(MeshRenderer)

 public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr drawMesh, MaterialPtr drawMaterial)
      : mesh(std::move(drawMesh)), sharedMaterial(std::move(drawMaterial)) {}

  MeshPtr mesh;
  MaterialPtr sharedMaterial;  // null draws plain white
  bool castShadows = true;
  bool receiveShadows = true;
  // Never moves (buildings, street furniture): drawn merged with its static neighbours of the same look,
  // which costs far less per object. Moving it or changing it still shows, at the price of rebuilding its
  // merged cell; an opaque material is required (blended ones are drawn on their own). Drawn where its
  // Transform is.
  bool isStatic = false;

  // This renderer's own material: copied from the shared one the first time it is asked for, so changing
  // it changes this object only.
  Material& material();
  // World box around the mesh at the object's current placement; an empty box at the object without a mesh.
  Bounds bounds() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  RegistrySlot slot_;
  OwnedMaterial ownMaterial_;
};

}  // namespace tc
