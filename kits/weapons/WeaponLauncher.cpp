/*
 * Turns one call of Shoot into everything a shot causes. CanShoot gates it on reload, rounds and
 * time; Shoot then books the shot, shakes the camera, and spawns the flash, projectiles and shell
 * through SpawnCopy. Emptying a finite magazine starts a countdown that Update runs down before
 * refilling.
 */
#include "kits/weapons/WeaponLauncher.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "kits/weapons/CameraShake.h"
#include "kits/weapons/ObjectPool.h"
#include "kits/weapons/Projectile.h"
#include "kits/weapons/ShellCasing.h"

namespace tc {

namespace {

// A small fixed-sequence generator: the spread pattern must not draw on the game's shared random stream.
float NextUnit(unsigned& seed) {
  // Unsigned arithmetic wraps by definition, so the sequence is repeatable. The top 24 bits fit a
  // float exactly, which keeps the result below 1: seed 1 becomes 1015568748 and yields about
  // 0.236.
  seed = seed * 1664525u + 1013904223u;
  return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
}

constexpr float kShellSpeed = 2.5f;  // m/s sideways out of the port

}  // namespace

Transform* WeaponLauncher::Muzzle() const { return muzzle ? muzzle.Get() : transform(); }

bool WeaponLauncher::CanShoot(float now) const {
  if (isReloading()) return false;
  if (magazine() < 1) return false;
  // Strictly later: with fireRate 0.2, a shot at 10 s blocks the next until just past 10.2 s.
  return now > lastShot_ + fireRate;
}

// Shoot does not call this. An infinite magazine that has dropped to 0 starts no reload and fails
// CanShoot until the caller tops it up here.
void WeaponLauncher::RefillInfinite() {
  if (infiniteMagazine) magazine_ = std::max(magazine(), 1);
}

GameObject* WeaponLauncher::SpawnCopy(const GameObject* prefab, const Vector3& position,
                                      const Quaternion& rotation, float lifetime) {
  if (prefab == nullptr) return nullptr;
  if (ObjectPool* pool = ObjectPool::Instance()) return pool->Spawn(prefab, position, rotation, lifetime);
  GameObject* copy = Instantiate(prefab, position, rotation);
  copy->SetActive(true);
  if (lifetime > 0) Destroy(copy, lifetime);
  return copy;
}

bool WeaponLauncher::Shoot(const Vector3& direction, float now, Transform* shooter) {
  if (!CanShoot(now)) return false;
  lastShot_ = now;
  // Goes through magazine() because a stored -1 means full: 12 becomes 11, whereas lowering the
  // raw -1 would still read as full.
  magazine_ = magazine() - 1;
  ++shotsFired_;
  if (magazine_ < 1 && !infiniteMagazine) reloadLeft_ = reloadTime;
  if (shakeForce > 0) {
    if (CameraShake* shake = CameraShake::Instance()) shake->Shake(shakeForce);
  }
  Transform* m = Muzzle();
  const Vector3 origin = m->position();
  Vector3 aim = Vec3::SqrMagnitude(direction) > 0 ? Vec3::Normalized(direction) : m->forward();
  const Quaternion aimRotation = Quat::LookRotation(aim, Vector3(0, 1, 0));
  SpawnCopy(muzzleFlashTemplate.Get(), origin, aimRotation, muzzleFlashTime);
  if (Transform* root = shooter != nullptr ? shooter : transform()->root(); projectileTemplate) {
    for (int i = 0; i < projectilesPerShot; ++i) {
      Quaternion turn = aimRotation;
      if (spread > 0) {
        // Maps each draw from 0..1 to -spread..spread degrees, with separate draws for the two
        // axes. The turn is applied in the aim's own frame.
        turn = aimRotation * Quat::Euler((NextUnit(spreadSeed_) * 2 - 1) * spread,
                                         (NextUnit(spreadSeed_) * 2 - 1) * spread, 0);
      }
      // Lifetime 0 sets no timer, as the projectile retires itself.
      GameObject* shot = SpawnCopy(projectileTemplate.Get(), origin, turn, 0);
      if (auto* projectile = shot != nullptr ? shot->GetComponent<Projectile>() : nullptr) {
        projectile->Launch(Quat::Rotate(turn, Vector3(0, 0, 1)) * projectileSpeed, root);
      }
    }
  }
  if (shellPort) {
    GameObject* shell =
        SpawnCopy(shellTemplate.Get(), shellPort->position(), shellPort->rotation(), shellLifetime);
    if (auto* casing = shell != nullptr ? shell->GetComponent<ShellCasing>() : nullptr) {
      casing->Throw(shellPort->right() * kShellSpeed + Vector3(0, 1.5f, 0));
    }
  }
  if (audioSource && shotSound) audioSource->PlayOneShot(shotSound);
  return true;
}

void WeaponLauncher::Update() {
  // Without this exit an idle gun would be refilled every frame.
  if (reloadLeft_ <= 0) return;
  reloadLeft_ -= Time::deltaTime();
  if (reloadLeft_ <= 0) {
    reloadLeft_ = 0;
    magazine_ = magazineSize;
  }
}

}  // namespace tc
