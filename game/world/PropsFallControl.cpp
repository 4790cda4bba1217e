/*
 * Tips a tagged prop over on its first touch. The Rigidbody added here doubles as the mark of a
 * prop already hit, so later touches neither push it again nor schedule a second removal.
 */
#include "game/world/PropsFallControl.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace tc {

void PropsFallControl::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag(PorpsTag)) return;
  GameObject* prop = other.gameObject();
  // A prop already knocked loose keeps its body and its first removal time.
  if (prop->GetComponent<Rigidbody>() || other.attachedRigidbody()) return;
  auto* body = prop->AddComponent<Rigidbody>();
  body->SetMass(kPropMass);
  const Bounds box = other.bounds();
  Vector3 away = box.center - transform()->position();
  away.y = 0;
  const float length = glm::length(away);
  // Within 1 mm horizontally there is no usable direction; world +z avoids dividing by zero.
  away = length > 1e-3f ? away / length : Vector3(0, 0, 1);
  const Vector3 top(box.center.x, box.max().y, box.center.z);
  // 2 m/s times 15 kg makes an impulse of 30 kg·m/s.
  body->AddForceAtPosition(away * (kKnockSpeed * kPropMass), top, ForceMode::Impulse);
  Destroy(prop, kRemoveAfter);
}

}  // namespace tc
