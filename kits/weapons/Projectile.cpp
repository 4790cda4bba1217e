/*
 * Flies a projectile in straight lines, one ray per physics step, from Launch until Retire.
 * FixedUpdate tests the stretch ahead before moving, so a fast projectile cannot skip over a thin
 * body between two positions: at 90 m/s and a 0.02 s step the ray is 1.8 m long.
 */
#include "kits/weapons/Projectile.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "kits/weapons/ObjectPool.h"
#include "kits/weapons/WeaponDamage.h"

namespace tc {

namespace {

// Counts t itself as under root. A null root matches nothing, since the walk ends before comparing
// null.
bool IsUnder(const Transform* t, const Transform* root) {
  for (; t != nullptr; t = t->parent()) {
    if (t == root) return true;
  }
  return false;
}

}  // namespace

// A pooled copy still carries the age and hit flag of its last flight, so both are cleared here. A
// zero velocity gives no direction to face and leaves the rotation alone.
void Projectile::Launch(const Vector3& velocity, Transform* shooter) {
  velocity_ = velocity;
  shooter_ = shooter;
  age_ = 0;
  hit_ = false;
  if (Vec3::SqrMagnitude(velocity) > 0)
    transform()->SetRotation(Quat::LookRotation(velocity, Vector3(0, 1, 0)));
}

void Projectile::Retire() {
  if (ObjectPool* pool = ObjectPool::Instance()) {
    pool->Despawn(gameObject());
  }
  // A projectile the pool did not make (or with no pool) is simply switched off.
  if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

void Projectile::FixedUpdate() {
  const float dt = Time::fixedDeltaTime();
  age_ += dt;
  const Vector3 from = transform()->position();
  const Vector3 step = velocity_ * dt;
  const float length = Vec3::Magnitude(step);
  if (length > 0) {
    std::vector<RaycastHit> hits = Physics::RaycastAll(from, step / length, length, layerMask);
    // Nearest first, so the first hit that passes the filters below is the one that stops the
    // projectile.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    for (const RaycastHit& hit : hits) {
      if (hit.collider != nullptr && hit.collider->isTrigger()) continue;
      Transform* body = hit.transform();
      if (body == nullptr || (shooter_ && IsUnder(body, shooter_.Get()))) continue;
      // Set before the damage calls, so hasHit() is already true inside them.
      hit_ = true;
      for (WeaponDamage* damage : gameObject()->GetComponents<WeaponDamage>()) {
        damage->OnProjectileHit(*body->gameObject(), hit.point);
      }
      if (ObjectPool* pool = ObjectPool::Instance(); pool && hitEffect) {
        pool->Spawn(hitEffect.Get(), hit.point, Quat::LookRotation(hit.normal, Vector3(0, 1, 0)),
                    hitEffectLifetime);
      }
      Retire();
      return;
    }
  }
  transform()->SetPosition(from + step);
  // Checked after the sweep, so the last step of the lifetime can still strike something.
  if (age_ >= lifetime) Retire();
}

}  // namespace tc
