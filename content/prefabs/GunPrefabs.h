#pragma once
// The guns of the game on the weapon kit: the scene's weapon kit object (the shared object pool with the
// templates it copies: tracer, enemy bullet, muzzle flash, shell, blood and hit effect), the guns enemies
// and policemen hold, and the hero's launchers.
//
// The kit object is made on first use, one per scene, as a root named kWeaponKitName; its templates sit
// under a switched-off child so that they never run themselves.
namespace tc {

class GameObject;
class ObjectPool;
class ThirdPersonUserControl;
class WeaponLauncher;

inline constexpr const char* kWeaponKitName = "WeaponKit";

enum class EnemyGunKind {
  Pistol,  // a policeman's sidearm: slow, a small magazine
  Rifle,   // a gunman's: quicker, a bigger magazine, a longer reload
};

// The scene's pool, made with the templates on first call.
ObjectPool* WeaponKitPool();
// One of the kit's templates by name ("Tracer", "EnemyBullet", "MuzzleFlash", "Shell", "Blood",
// "HitEffect"), or null.
GameObject* WeaponTemplate(const char* name);

// A gun model in an enemy's or policeman's hand, with its launcher (enemy-gun flag set, bullets carrying
// the police-or-enemy damage, blood on the target) aiming at targetFinder. hand is the hand's bone, its
// -Y down the fingers; the gun sits in the fist. Fire it through GunFire::Attempt once per frame while the
// holder wants to shoot.
WeaponLauncher* AddEnemyGun(GameObject* hand, GameObject* targetFinder,
                            EnemyGunKind kind = EnemyGunKind::Pistol);

// The hero's launchers, one on each of his gun models by gun number (pistol, rifle, SMG, shotgun: rates
// from the catalogue, magazines, reloads and spreads of their own), firing from each model's muzzle flash
// point; and his gun controller and handler with them.
void AddHeroGuns(GameObject* hero, const ThirdPersonUserControl& control);

}  // namespace tc
