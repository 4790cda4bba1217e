/*
 * Creates ready-placed scene objects of three kinds: a bare transform, a drawn box that collides,
 * and an invisible volume that only reports overlaps. Each function creates the object under the
 * given parent, places it in that parent's space and returns it for further set-up.
 */
#include "content/modes/ModeProps.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"

namespace tc {

GameObject* Marker(const std::string& name, Transform* parent, const Vector3& position, float yawDegrees) {
  GameObject* object = GameObject::Create(name, parent);
  object->transform()->SetLocalPosition(position);
  object->transform()->SetLocalRotation(Quat::Euler(0, yawDegrees, 0));
  return object;
}

GameObject* SolidBox(const std::string& name, Transform* parent, const Vector3& position, const Vector3& size,
                     Color color, float yawDegrees, float pitchDegrees) {
  GameObject* object = GameObject::Create(name, parent);
  object->transform()->SetLocalPosition(position);
  // A positive pitch lifts the far (+Z) end, the way a ramp rises ahead of the car.
  object->transform()->SetLocalRotation(Quat::Euler(-pitchDegrees, yawDegrees, 0));
  // Mesh and collider take the same size, so what is seen is what is hit. Position is the box's
  // centre: a ramp 10 m long pitched by 30 degrees has its far end 2.5 m above that point and its
  // near end 2.5 m below.
  object->AddComponent<MeshRenderer>(MeshFactory::Box(size), Material::Create(color));
  object->AddComponent<BoxCollider>(size);
  return object;
}

GameObject* TriggerBox(const std::string& name, const std::string& tag, Transform* parent,
                       const Vector3& position, const Vector3& size) {
  GameObject* object = GameObject::Create(name, parent);
  object->SetTag(tag);
  object->transform()->SetLocalPosition(position);
  object->AddComponent<BoxCollider>(size)->SetTrigger(true);
  return object;
}

}  // namespace tc
