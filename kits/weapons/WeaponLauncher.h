#pragma once
// One gun: its rate of fire, magazine and reload, how many projectiles leave per shot and how widely they
// spread, and what a shot shows and sounds like (muzzle flash, shells, sound, camera shake).
//
// Ownership: the launcher holds its templates (projectile, flash, shell) by reference; every shot takes
// copies from the scene's ObjectPool (or makes throw-away copies with no pool), so a gun never owns what it
// fired. Order: the game decides whether a shot may leave (its own rules, then CanShoot) and calls Shoot;
// the launcher's Update runs the reload while it is enabled, so disabling it holds a reload where it is.
// A magazine that Shoot empties starts reloading at once, unless the magazine is infinite.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace tc {

class AudioClip;
class AudioSource;
class GameObject;
class Transform;

class WeaponLauncher : public Behaviour {
  TC_COMPONENT(WeaponLauncher)

 public:
  float fireRate = 0.2f;          // s between shots
  int magazineSize = 12;          // rounds in a full magazine
  bool infiniteMagazine = false;  // never empties (an enemy's gun, say)
  float reloadTime = 1.2f;        // s from an empty magazine to a full one
  int projectilesPerShot = 1;
  float spread = 0;            // degrees, the widest a projectile leaves off the aim
  float projectileSpeed = 90;  // m/s
  float shakeForce = 0;        // camera shake per shot, CameraShake units (0: none)
  bool isEnemyGun = false;     // an enemy's or a policeman's gun
  bool isPistol = false;       // held one-handed: the hero aims it with the pistol pose
  Ref<Transform> muzzle;       // where projectiles and the flash leave, along its +Z; null: this object
  Ref<Transform> shellPort;    // where shells leave; null: no shells
  Ref<GameObject> projectileTemplate;   // carries a Projectile; null: the shot shows only its flash
  Ref<GameObject> muzzleFlashTemplate;  // spawned at the muzzle for muzzleFlashTime
  float muzzleFlashTime = 0.05f;        // s
  Ref<GameObject> shellTemplate;        // carries a ShellCasing
  float shellLifetime = 1.2f;           // s
  Ref<Transform> targetFinder;          // an enemy gun's target: what it shoots at
  Ref<GameObject> bloodEffect;          // an enemy gun's blood, shown on its target when it strikes
  std::shared_ptr<AudioClip> shotSound;
  Ref<AudioSource> audioSource;  // plays shotSound; null: silent

  // Rounds left in the magazine.
  int magazine() const { return magazine_ < 0 ? magazineSize : magazine_; }
  void SetMagazine(int rounds) { magazine_ = rounds; }
  bool isReloading() const { return reloadLeft_ > 0; }
  float lastShotTime() const { return lastShot_; }  // s of game time
  int shotsFired() const { return shotsFired_; }

  // The rate of fire and the magazine allow a shot at game time now.
  bool CanShoot(float now) const;
  // An infinite magazine never runs dry: one round is always there.
  void RefillInfinite();
  // Fires one shot along direction (world; null vector: the muzzle's forward) and returns true, or false
  // when CanShoot says no. shooter: bodies the projectiles pass through (null: this launcher's root).
  bool Shoot(const Vector3& direction, float now, Transform* shooter = nullptr);
  // The muzzle's placement.
  Transform* Muzzle() const;

  void Update() override;

 private:
  GameObject* SpawnCopy(const GameObject* prefab, const Vector3& position, const Quaternion& rotation,
                        float lifetime);

  int magazine_ = -1;       // rounds; -1: a full magazine, whatever size the builder sets
  float lastShot_ = -1e9f;  // s of game time
  float reloadLeft_ = 0;    // s
  int shotsFired_ = 0;
  unsigned spreadSeed_ = 1;  // the shot pattern repeats from run to run
};

}  // namespace tc
