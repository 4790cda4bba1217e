#include "game/player/GunFire.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec3.h"
#include "engine/render/Camera.h"
#include "game/core/GameModes.h"
#include "game/core/GlobalConstant.h"
#include "kits/weapons/ObjectPool.h"
#include "kits/weapons/WeaponLauncher.h"

namespace tc {

namespace {

using G = GlobalConstant;

// Where the hero's tracers go: along the view through the crosshair. His hits are the camera's to resolve.
Vector3 HeroAim(const WeaponLauncher& launcher) {
  if (const Camera* main = Camera::main()) return main->transform()->forward();
  return launcher.Muzzle()->forward();
}

Vector3 EnemyAim(const WeaponLauncher& launcher) {
  if (!launcher.targetFinder) return launcher.Muzzle()->forward();
  return launcher.targetFinder->position() - launcher.Muzzle()->position();
}

// Blood on the target for each enemy shot, unless the hero is already dead or shut in a car.
void Bleed(const WeaponLauncher& launcher) {
  if (G::playerHealth <= 0) return;
  if (G::isOnVehicle && !G::isOnBike) return;
  Transform* target = launcher.targetFinder.Get();
  ObjectPool* pool = ObjectPool::Instance();
  if (target == nullptr || pool == nullptr || !launcher.bloodEffect || target->childCount() == 0) return;
  const Transform* spot = target->GetChild(0);
  pool->Spawn(launcher.bloodEffect.Get(), spot->position(), spot->rotation(), GunFire::kBloodTime, target);
}

}  // namespace

bool GunFire::GunsHalted() { return G::isPause || G::isguide || G::isGameOver || G::isGameSuccess; }

bool GunFire::Attempt(WeaponLauncher& launcher, float frameTime) {
  if (GunsHalted()) return false;
  const bool hero = !launcher.isEnemyGun;
  if (hero && G::ammoCount < 1) {
    G::isAmmoOut = true;
    return false;
  }
  // The delay is the hero's: an enemy's attempt must not shorten the hero's wait.
  if (hero) {
    if (G::Mode == kModeShooting) {
      G::firtFireTime = -1;
    } else {
      G::firtFireTime -= frameTime;
    }
  }
  launcher.RefillInfinite();
  if (launcher.magazine() < 1) return false;
  if (hero) {
    if (G::firtFireTime >= 0) return false;
    G::runOnFire = true;
  }
  const float now = Time::time();
  if (!launcher.Shoot(hero ? HeroAim(launcher) : EnemyAim(launcher), now)) return false;
  if (hero) {
    --G::ammoCount;
    G::isFireing = true;
  } else {
    Bleed(launcher);
  }
  return true;
}

}  // namespace tc
