#include "game/vehicles/CarEntryMoves.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/BoxCollider.h"

namespace tc {
namespace {

// The walk ends on the point itself; these only absorb the rounding of a pose read back through the seat
// the walker hangs under.
constexpr float kArrivedDistance = 1e-3f;  // m
constexpr float kArrivedAngle = 0.05f;     // degrees

}  // namespace

bool CarEntryMoves::WalkTo(Transform& who, const Vector3& position, const Quaternion& rotation, float dt) {
  who.SetPositionAndRotation(Vec3::MoveTowards(who.position(), position, kWalkSpeed * dt),
                             Quat::RotateTowards(who.rotation(), rotation, kTurnSpeed * dt));
  return glm::length(who.position() - position) <= kArrivedDistance &&
         Quat::Angle(who.rotation(), rotation) <= kArrivedAngle;
}

Vector3 CarEntryMoves::EntryFloor(const GameObject& entry) {
  const Transform* t = entry.transform();
  if (const auto* zone = entry.GetComponent<BoxCollider>()) {
    return t->TransformPoint(zone->center() - Vector3(0, zone->size().y * 0.5f, 0));
  }
  return t->position();
}

void CarEntryMoves::TurnDoor(GameObject* door, float degrees, float speed, float dt) {
  if (door == nullptr) return;
  Transform* t = door->transform();
  t->SetLocalRotation(Quat::RotateTowards(t->localRotation(), Quat::Euler(0, degrees, 0), speed * dt));
}

}  // namespace tc
