/*
 * Hangs one coloured mesh on a parent in that parent's own space, and returns the new object so
 * that further pieces can be hung on it in turn.
 */
#include "content/prefabs/MeshPart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace tc {

GameObject* MeshPart(const std::string& name, Transform* parent, const MeshPtr& mesh, const Color& color,
                     const Vector3& localPosition, const Quaternion& localRotation) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform()->SetLocalPosition(localPosition);
  o->transform()->SetLocalRotation(localRotation);
  o->AddComponent<MeshRenderer>(mesh, Material::Create(color));
  return o;
}

}  // namespace tc
