#pragma once
// The city's plain marker objects: a named object at a world position, with a tag and a layer when given.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/GameLayers.h"

namespace tc {

inline GameObject* MakeCityMarker(const std::string& name, Transform* parent, const Vector3& at,
                                  const char* tag = nullptr, int layer = kLayerDefault) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform()->SetPosition(at);
  if (tag) o->SetTag(tag);
  o->SetLayer(layer);
  return o;
}

}  // namespace tc
