/*
 * Makes the group objects and the solid or trigger boxes that the city's passes place under its
 * root.
 */
#include "content/city/CityBuildPass.h"

#include "content/city/CityMarker.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"

namespace tc {

Transform* CityBuildPass::Group(const char* name, Transform* parent) {
  return GameObject::Create(name, parent)->transform();
}

GameObject* CityBuildPass::Slab(const std::string& name, Transform* parent, const CityRect& r, float y0,
                                float y1, const char* tag, int layer, int navArea, bool trigger) {
  // The object stands at the middle of the box, so neither the collider nor the navmesh box needs
  // an offset.
  GameObject* o = MakeCityMarker(name, parent, r.Center((y0 + y1) * 0.5f), tag, layer);
  const Vector3 size(r.width(), y1 - y0, r.depth());
  o->AddComponent<BoxCollider>(size)->SetTrigger(trigger);
  // Area 0 still adds a source; only a negative number, the default, leaves one out.
  if (navArea >= 0) {
    auto* source = o->AddComponent<NavMeshSource>();
    source->SetBox(Vector3(0), size);
    source->SetArea(navArea);
  }
  return o;
}

}  // namespace tc
