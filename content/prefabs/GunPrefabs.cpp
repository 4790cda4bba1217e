/*
 * Builds the weapon kit and the launchers that shoot with it. The kit is a pool object with a
 * switched-off child holding the templates; AddEnemyGun and AddHeroGuns fetch them by name through
 * WeaponTemplate, which makes the kit when there is none yet. Figures come from the settings
 * tables here, and for the hero's rate of fire from the catalogue. AddHeroGuns reads the gun
 * models and muzzle flashes from the hero's control, so those lists must be filled before it runs.
 */
#include "content/prefabs/GunPrefabs.h"

#include <memory>
#include <string>

#include "content/Catalogue.h"
#include "content/sounds/GameSounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SharedMeshes.h"
#include "game/core/GameLayers.h"
#include "game/player/EnemyBulletDamage.h"
#include "game/player/GunController.h"
#include "game/player/GunHandler.h"
#include "game/player/ThirdPersonUserControl.h"
#include "kits/weapons/ObjectPool.h"
#include "kits/weapons/Projectile.h"
#include "kits/weapons/ShellCasing.h"
#include "kits/weapons/WeaponLauncher.h"

namespace tc {

namespace {

// Both the name given to the holder and the key WeaponTemplate looks it up by.
constexpr const char* kTemplatesName = "Templates";
const Color kTracer{1.0f, 0.85f, 0.45f, 1};
const Color kFlash{1.0f, 0.75f, 0.3f, 1};
const Color kBrass{0.85f, 0.65f, 0.2f, 1};
const Color kBlood{0.55f, 0.02f, 0.02f, 1};
const Color kDust{0.6f, 0.58f, 0.52f, 1};
const Color kGunMetal{0.12f, 0.12f, 0.13f, 1};
const Color kGunGrip{0.25f, 0.17f, 0.1f, 1};

// What bullets strike: everything solid but the volumes the aim passes through, water and the interface.
constexpr uint32_t kBulletLayers =
    ~(LayerMask::Of(kLayerIgnoreRaycast) | LayerMask::Of(kLayerWater) | LayerMask::Of(kLayerUi));

// Makes a new material at each call, unlit and two-sided, so flat quads show from behind as well.
MaterialPtr Glow(const Color& color) {
  auto material = Material::Create(color, BlendMode::Additive);
  material->lit = false;
  material->cullBackFaces = false;
  material->emission = color;
  return material;
}

GameObject* Piece(const std::string& name, Transform* parent, const MeshPtr& mesh,
                  const MaterialPtr& material, const Vector3& localPosition,
                  const Quaternion& localRotation = Quat::Euler(0, 0, 0)) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform()->SetLocalPosition(localPosition);
  o->transform()->SetLocalRotation(localRotation);
  o->AddComponent<MeshRenderer>(mesh, material)->castShadows = false;
  return o;
}

// Adds a one-time cone of particles to o: with no steady rate, count is all it gives. Particles
// slow down, grow and fade together; dust of 0.08 m ends at 0.08 * 1.6 = 0.128 m with no alpha
// left.
ParticleSystem* Burst(GameObject* o, const Color& color, int count, float speed, float size, float life,
                      float gravity, BlendMode blend) {
  auto* burst = o->AddComponent<ParticleSystem>();
  burst->emissionRate = 0;
  burst->startBurst = count;
  burst->startColor = color;
  burst->startLifetime = life;
  burst->startSpeed = speed;
  burst->startSize = size;
  burst->endSizeFactor = 1.6f;
  burst->endAlpha = 0;
  burst->damping = 3;
  burst->gravityModifier = gravity;
  burst->shape = ParticleShape::Cone;
  burst->shapeAngle = 35;
  auto material = Material::Create(Color::White(), blend);
  material->lit = false;
  material->cullBackFaces = false;
  burst->sharedMaterial = material;
  return burst;
}

// Both kinds of bullet share the look, the layers and the hit effect; an enemy's also carries
// EnemyBulletDamage.
GameObject* Tracer(Transform* parent, const char* name, GameObject* hitEffect, bool enemy) {
  GameObject* o = GameObject::Create(name, parent);
  // The streak is 0.7 m long and centred 0.35 m back, so it spans -0.7 to 0: its tip is at the
  // projectile's origin and the rest trails behind.
  Piece("Streak", o->transform(), SharedMeshes::Box(Vector3(0.02f, 0.02f, 0.7f)), Glow(kTracer),
        Vector3(0, 0, -0.35f));
  auto* projectile = o->AddComponent<Projectile>();
  projectile->hitEffect = hitEffect;
  projectile->layerMask = kBulletLayers;
  if (enemy) o->AddComponent<EnemyBulletDamage>()->isPoliceOrEnemy = true;
  return o;
}

GameObject* MuzzleFlash(Transform* parent) {
  GameObject* o = GameObject::Create("MuzzleFlash", parent);
  Piece("Star", o->transform(), SharedMeshes::Quad(0.18f, 0.18f), Glow(kFlash), Vector3(0));
  // Turned to lie along the barrel, this quad reaches from -0.03 to 0.27 m, so the flash has a
  // shape from the side, where the star is seen edge-on.
  Piece("Cone", o->transform(), SharedMeshes::Quad(0.08f, 0.3f), Glow(kFlash), Vector3(0, 0, 0.12f),
        Quat::Euler(90, 0, 0));
  auto* light = o->AddComponent<Light>();
  light->type = LightType::Point;
  light->color = kFlash;
  light->intensity = 2.5f;
  light->range = 4;
  return o;
}

GameObject* Shell(Transform* parent) {
  GameObject* o = GameObject::Create("Shell", parent);
  auto material = Material::Create(kBrass);
  Piece("Case", o->transform(), SharedMeshes::Box(Vector3(0.012f, 0.012f, 0.03f)), material, Vector3(0));
  o->AddComponent<ShellCasing>();
  return o;
}

// Child names are the keys passed to WeaponTemplate, so renaming one here makes its lookups return
// null.
GameObject* BuildTemplates(Transform* kit) {
  GameObject* holder = GameObject::Create(kTemplatesName, kit);
  // Switched off before it has children, so that no template ever becomes active while it is being
  // built.
  holder->SetActive(false);
  Transform* t = holder->transform();
  // Made before the tracers, since both of them keep a pointer to it.
  GameObject* hit = GameObject::Create("HitEffect", t);
  Burst(hit, kDust, 10, 3, 0.08f, 0.4f, 0.6f, BlendMode::Transparent);
  // A child of the dust, so the sparks come along wherever the hit effect is copied.
  Burst(GameObject::Create("Sparks", hit->transform()), kTracer, 6, 5, 0.04f, 0.2f, 1, BlendMode::Additive);
  GameObject* blood = GameObject::Create("Blood", t);
  Burst(blood, kBlood, 14, 2.5f, 0.07f, 0.6f, 1, BlendMode::Transparent);
  Tracer(t, "Tracer", hit, false);
  Tracer(t, "EnemyBullet", hit, true);
  MuzzleFlash(t);
  Shell(t);
  return holder;
}

// Gun models in an enemy's fist, barrel along +Z from the grip.
const Quaternion kGunInHand = Quat::LookRotation(Vector3(0, -1, 0), Vector3(0, 0, 1));
constexpr float kFist = 0.08f;  // m down the hand from the wrist

// One row per EnemyGunKind; AddEnemyGun copies the figures to the launcher and places the muzzle
// by barrelEnd.
struct EnemyGunSettings {
  const char* name;
  float fireRate;    // s between shots
  int magazine;      // rounds
  float reloadTime;  // s
  float barrelEnd;   // m from the grip to the muzzle
  const char* sound;
};
// Eight rounds have seven gaps of 0.7 s, about 4.9 s of steady fire before a 2 s reload. The
// rifle's twenty take 19 * 0.25 = 4.75 s, then 3 s.
constexpr EnemyGunSettings kPistol{"EnemyPistol", 0.7f, 8, 2.0f, 0.14f, "gun_pistol"};
constexpr EnemyGunSettings kRifle{"EnemyRifle", 0.25f, 20, 3.0f, 0.6f, "gun_rifle"};

void EnemyGunModel(Transform* gun, EnemyGunKind kind) {
  auto metal = Material::Create(kGunMetal);
  auto grip = Material::Create(kGunGrip);
  if (kind == EnemyGunKind::Pistol) {
    Piece("Slide", gun, SharedMeshes::Box(Vector3(0.03f, 0.04f, 0.18f)), metal, Vector3(0, 0.03f, 0.05f));
    Piece("Grip", gun, SharedMeshes::Box(Vector3(0.028f, 0.1f, 0.04f)), grip, Vector3(0, -0.02f, 0));
  } else {
    Piece("Body", gun, SharedMeshes::Box(Vector3(0.05f, 0.08f, 0.4f)), metal, Vector3(0, 0.03f, 0.12f));
    Piece("Barrel", gun, SharedMeshes::Cylinder(0.012f, 0.3f, 10), metal, Vector3(0, 0.05f, 0.45f),
          Quat::Euler(90, 0, 0));
    Piece("Stock", gun, SharedMeshes::Box(Vector3(0.045f, 0.1f, 0.2f)), grip, Vector3(0, 0.01f, -0.18f));
  }
}

// The hero's guns by gun number. The rate of fire is the catalogue's.
struct HeroGunSettings {
  int magazine;      // rounds
  float reloadTime;  // s
  int projectiles;   // per shot
  float spread;      // degrees
  float shake;       // camera shake per shot
  const char* sound;
};
// Rows are indexed by gun number, so their order must match the catalogue's and that of the hero's
// gun models.
constexpr HeroGunSettings kHeroGuns[] = {
    {12, 1.2f, 1, 0.5f, 0.5f, "gun_pistol"},  // pistol
    {30, 2.2f, 1, 0.6f, 0.7f, "gun_rifle"},   // rifle
    {40, 1.8f, 1, 2.5f, 0.35f, "gun_smg"},    // SMG
    {6, 2.6f, 8, 5.0f, 1.5f, "gun_shotgun"},  // shotgun
};

}  // namespace

// Looks for a pool that is already awake, then for one made here earlier, and only then builds the
// kit. Without the second step, several guns built under one held-back activation would each make
// a kit.
ObjectPool* WeaponKitPool() {
  if (ObjectPool* pool = ObjectPool::Instance()) return pool;
  // Made while a builder holds activation back, the pool has not woken yet to be the Instance.
  static Ref<ObjectPool> made;
  if (made) return made.Get();
  GameObject* kit = GameObject::Create(kWeaponKitName);
  BuildTemplates(kit->transform());
  made = kit->AddComponent<ObjectPool>();
  return made.Get();
}

// Returns the template itself, not a copy, so a change made to it reaches whatever is copied from
// it later. An unknown name gives null.
GameObject* WeaponTemplate(const char* name) {
  ObjectPool* pool = WeaponKitPool();
  Transform* holder = pool->transform()->Find(kTemplatesName);
  // A pool set up by someone else: give it our templates.
  if (holder == nullptr) holder = BuildTemplates(pool->transform())->transform();
  Transform* found = holder->Find(name);
  return found != nullptr ? found->gameObject() : nullptr;
}

// Without a hand there is nothing to hold the gun, and the result is null. Without a targetFinder
// the gun is still built, and the launcher's target is left unset.
WeaponLauncher* AddEnemyGun(GameObject* hand, GameObject* targetFinder, EnemyGunKind kind) {
  if (hand == nullptr) return nullptr;
  const EnemyGunSettings& settings = kind == EnemyGunKind::Pistol ? kPistol : kRifle;
  GameObject* gun = GameObject::Create(settings.name, hand->transform());
  gun->transform()->SetLocalPosition(Vector3(0, -kFist, 0));
  // Turns the gun's +Z down the hand's -Y and its top toward the hand's +Z, so the barrel follows
  // the fingers.
  gun->transform()->SetLocalRotation(kGunInHand);
  EnemyGunModel(gun->transform(), kind);
  // Muzzle and shell port are empty children of the gun, so the launcher's points move with the
  // hand.
  GameObject* muzzle = GameObject::Create("Muzzle", gun->transform());
  muzzle->transform()->SetLocalPosition(Vector3(0, 0.04f, settings.barrelEnd));
  GameObject* port = GameObject::Create("ShellPort", gun->transform());
  port->transform()->SetLocalPosition(Vector3(0.03f, 0.05f, 0.05f));

  auto* launcher = gun->AddComponent<WeaponLauncher>();
  launcher->isEnemyGun = true;
  launcher->fireRate = settings.fireRate;
  launcher->magazineSize = settings.magazine;
  launcher->reloadTime = settings.reloadTime;
  launcher->projectileSpeed = 70;
  launcher->spread = 1.5f;
  launcher->muzzle = muzzle->transform();
  launcher->shellPort = port->transform();
  launcher->projectileTemplate = WeaponTemplate("EnemyBullet");
  launcher->muzzleFlashTemplate = WeaponTemplate("MuzzleFlash");
  launcher->shellTemplate = WeaponTemplate("Shell");
  launcher->bloodEffect = WeaponTemplate("Blood");
  if (targetFinder != nullptr) launcher->targetFinder = targetFinder->transform();
  auto* source = gun->AddComponent<AudioSource>();
  source->SetSpatialBlend(1);
  launcher->audioSource = source;
  launcher->shotSound = GameSounds::Shared().Find(settings.sound);
  return launcher;
}

// Makes one launcher for each entry of control.GunsObjects, in order, so that guns->launchers has
// the same numbering. Each entry must hold a model, as its name is read straight away.
void AddHeroGuns(GameObject* hero, const ThirdPersonUserControl& control) {
  auto* guns = hero->AddComponent<GunController>();
  hero->AddComponent<GunHandler>()->controller = guns;
  const std::vector<CatalogueGun>& kinds = Catalogue::Get().guns;
  // The launchers live beside the models, not on them: a model is hidden in fight control, and a launcher
  // on it would stop mid-reload for good after a keyboard burst fired from fight control.
  GameObject* holder = GameObject::Create("GunLaunchers", hero->transform());
  for (size_t number = 0; number < control.GunsObjects.size(); ++number) {
    GameObject* model = control.GunsObjects[number].Get();
    // Numbers past the table use its last row: with four rows, gun 5 becomes min(5, 3) = 3, the
    // shotgun's settings.
    const HeroGunSettings& settings = kHeroGuns[std::min(number, std::size(kHeroGuns) - 1)];
    auto* launcher = GameObject::Create(model->name(), holder->transform())->AddComponent<WeaponLauncher>();
    // A model with no catalogue entry keeps the launcher's own default rate and pistol flag.
    if (number < kinds.size()) {
      launcher->fireRate = kinds[number].fireRate;
      launcher->isPistol = kinds[number].pistol;
    }
    launcher->magazineSize = settings.magazine;
    launcher->reloadTime = settings.reloadTime;
    launcher->projectilesPerShot = settings.projectiles;
    launcher->spread = settings.spread;
    launcher->shakeForce = settings.shake;
    // The model's own flash is lit by his controller for a physics step at each shot of its rhythm; the
    // launcher's burst from the pool marks each real shot, for the frames a glance needs.
    launcher->muzzleFlashTemplate = WeaponTemplate("MuzzleFlash");
    if (number < control.firMuzzules.size() && control.firMuzzules[number].firMuzzul) {
      // The flash object sits at the barrel's end of the model, so shots leave from the gun in his
      // hand although the launcher is elsewhere.
      launcher->muzzle = control.firMuzzules[number].firMuzzul->transform();
    }
    // The port goes on the model, not beside the launcher, so that shells drop from the gun.
    GameObject* port = GameObject::Create("ShellPort", model->transform());
    port->transform()->SetLocalPosition(Vector3(0.03f, 0.05f, 0.05f));
    launcher->shellPort = port->transform();
    launcher->projectileTemplate = WeaponTemplate("Tracer");
    launcher->shellTemplate = WeaponTemplate("Shell");
    auto* source = launcher->gameObject()->AddComponent<AudioSource>();
    // Half positional, where enemies' guns are fully so: his own shots depend less on where the
    // listener is.
    source->SetSpatialBlend(0.5f);
    launcher->audioSource = source;
    launcher->shotSound = GameSounds::Shared().Find(settings.sound);
    guns->launchers.emplace_back(launcher);
  }
}

}  // namespace tc
