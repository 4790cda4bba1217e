#include "content/vehicles/CarWreck.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <memory>
#include <vector>

#include "content/prefabs/EffectParts.h"
#include "content/sounds/WreckSounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameLayers.h"
#include "game/core/GameTags.h"
#include "game/npc/AIVehicle.h"
#include "game/npc/DestroyFarObject.h"
#include "game/npc/StatusInGame.h"
#include "game/npc/VehicleDamage.h"
#include "game/player/ExplosionForce.h"
#include "game/vehicles/VehicleControl.h"
#include "kits/weapons/CameraShake.h"

namespace tc {
namespace {

constexpr float kBlastRadius = 9;      // m: bodies within it are pushed away
constexpr float kBlastPower = 45000;   // N for one physics step at the centre: a person thrown, a car rocked
constexpr float kRimShare = 0.7f;      // of the wheel's radius: what is left when the tyre has burnt away
constexpr float kPillar = 0.08f;       // m, the side of a burnt cabin's pillars and the roof's thickness
constexpr float kBonnetInset = 0.75f;  // m from the nose to where smoke and flames rise
constexpr float kCameraDistance = 10;  // m behind the car: where the view of a lost car stands
constexpr float kCameraHeight = 6.5f;  // m above the road, over the shops' awnings
constexpr float kCameraSide = 4;       // m to the car's right

// The sounds take a while to make: every car shares them.
struct WreckClips {
  std::shared_ptr<AudioClip> fire = WreckSounds::FireLoop();
  std::shared_ptr<AudioClip> bang = WreckSounds::Explosion();
};
const WreckClips& Clips() {
  static const WreckClips clips;
  return clips;
}

using EffectParts::Glow;
using EffectParts::Haze;
using EffectParts::Node;
using EffectParts::ParticleLook;

constexpr float kCameraFade = 1.5f;  // m from the camera within which particles fade out

// The burnt model's looks, shared by every wreck so that wrecks draw as one batch.
const MaterialPtr& Charred() {
  static const MaterialPtr m = Material::Create(Color(0.06f, 0.05f, 0.045f));
  return m;
}
const MaterialPtr& Scorched() {  // the bare metal of the rims and the roof's frame
  static const MaterialPtr m = Material::Create(Color(0.17f, 0.15f, 0.13f));
  return m;
}
const MeshPtr& UnitShell() {
  static const MeshPtr mesh = MeshFactory::RoundedBox(Vector3(1), 0.12f);
  return mesh;
}
const MeshPtr& UnitBox() {
  static const MeshPtr mesh = MeshFactory::Box(Vector3(1));
  return mesh;
}
const MeshPtr& UnitRim() {
  static const MeshPtr mesh = MeshFactory::Cylinder(0.5f, 1, 12);
  return mesh;
}

// A piece of the burnt model: a unit mesh stretched to size (m) at a local placement.
GameObject* Piece(const char* name, Transform* parent, const MeshPtr& mesh, const MaterialPtr& material,
                  const Vector3& position, const Vector3& size,
                  const Quaternion& rotation = Quat::Identity()) {
  GameObject* o = Node(name, parent, position);
  o->transform()->SetLocalRotation(rotation);
  o->transform()->SetLocalScale(size);
  o->AddComponent<MeshRenderer>(mesh, material)->castShadows = false;
  return o;
}

ParticleSystem* Emitter(const char* name, Transform* parent, const ParticleLook& look,
                        const MaterialPtr& material, const Vector3& position = Vector3(0)) {
  return EffectParts::Emitter(name, parent, look, material, kCameraFade, position);
}

// An emitter pointing straight up (its cone runs along +Z).
ParticleSystem* Rising(ParticleSystem* p, float angle) {
  p->transform()->SetLocalRotation(Quat::Euler(-90, 0, 0));
  p->shapeAngle = angle;
  return p;
}

// A burst that flies out and comes to rest at about restRadius (speed over damping).
void Burst(ParticleSystem* p, int count, float restRadius) {
  p->shape = ParticleShape::Sphere;
  p->startBurst = count;
  p->damping = p->startSpeed / restRadius;
  p->maxParticles = count;
}

AudioSource* Sound(GameObject* holder, const std::shared_ptr<AudioClip>& clip, bool loop, float minDistance,
                   float maxDistance) {
  auto* source = holder->AddComponent<AudioSource>();
  source->SetClip(clip);
  source->SetLoop(loop);
  source->SetSpatialBlend(1);
  source->SetMinDistance(minDistance);
  source->SetMaxDistance(maxDistance);
  source->SetPlayOnAwake(true);  // each time the effect is switched on
  return source;
}

Light* Glowing(GameObject* holder, Color color, float intensity, float range) {
  auto* light = holder->AddComponent<Light>();
  light->type = LightType::Point;
  light->color = color;
  light->intensity = intensity;
  light->range = range;
  return light;
}

// The shape the car was built with: its solid boxes (the lower body is the one tagged as the car's
// collider, the rest is cabin) and its wheels.
struct CarShape {
  const BoxCollider* body = nullptr;
  std::vector<const BoxCollider*> cabins;
  std::vector<Vector3> wheels;  // m, local
  float wheelRadius = 0.34f;    // m
};

CarShape ShapeOf(const GameObject& car) {
  CarShape shape;
  for (const BoxCollider* box : car.GetComponentsInChildren<BoxCollider>(true)) {
    if (box->isTrigger() || box->transform()->parent() != car.transform()) continue;
    if (box->CompareTag(kTagVehicleCollider) && shape.body == nullptr) {
      shape.body = box;
    } else {
      shape.cabins.push_back(box);
    }
  }
  if (const auto* control = car.GetComponent<VehicleControl>()) {
    const VehicleControl::ConnectWheel& w = control->carWheels.wheels;
    for (const Ref<Transform>* wheel : {&w.frontRight, &w.frontLeft, &w.backRight, &w.backLeft}) {
      if (*wheel) shape.wheels.push_back((*wheel)->localPosition());
    }
    shape.wheelRadius = control->carWheels.setting.Radius;
  }
  return shape;
}

Vector3 CentreOf(const BoxCollider& box) { return box.transform()->localPosition() + box.center(); }

// m, local: the top of the lower body just behind the nose, where a damaged engine smokes and burns.
Vector3 BonnetOf(const CarShape& shape) {
  if (shape.body == nullptr) return Vector3(0, 1, 1.2f);
  const Vector3 size = shape.body->size();
  return CentreOf(*shape.body) + Vector3(0, size.y * 0.5f, size.z * 0.5f - kBonnetInset);
}

GameObject* Smoke(Transform* root, const Vector3& bonnet) {
  ParticleSystem* p = Rising(Emitter("WreckSmoke", root,
                                     {.color = {0.5f, 0.5f, 0.5f, 0.55f},
                                      .endTint = {0.75f, 0.75f, 0.75f, 1},
                                      .size = 0.45f,
                                      .endSizeFactor = 6,
                                      .lifetime = 2.6f,
                                      .speed = 1.6f},
                                     Haze(), bonnet),
                             12);
  p->emissionRate = 11;
  p->shapeRadius = 0.35f;
  p->gravityModifier = -0.03f;
  p->damping = 0.3f;
  p->maxParticles = 40;
  p->gameObject()->SetActive(false);
  return p->gameObject();
}

GameObject* Fire(Transform* root, const Vector3& bonnet) {
  GameObject* fire = Node("WreckFire", root, bonnet);
  Transform* t = fire->transform();
  ParticleSystem* flames = Rising(Emitter("Flames", t,
                                          {.color = {1, 0.45f, 0.1f, 0.6f},
                                           .endTint = {0.8f, 0.2f, 0.05f, 1},
                                           .size = 1.1f,
                                           .endSizeFactor = 0.6f,
                                           .lifetime = 0.85f,
                                           .speed = 1.9f},
                                          Glow()),
                                  25);
  flames->emissionRate = 50;
  flames->shapeRadius = 0.7f;
  flames->maxParticles = 60;
  flames->material().emission = Color(1, 0.5f, 0.1f);
  ParticleSystem* embers = Rising(Emitter("Embers", t,
                                          {.color = {1, 0.6f, 0.2f, 1},
                                           .endTint = {1, 0.3f, 0.05f, 1},
                                           .size = 0.08f,
                                           .lifetime = 1.4f,
                                           .speed = 3.5f},
                                          Glow()),
                                  30);
  embers->emissionRate = 9;
  embers->shapeRadius = 0.5f;
  embers->maxParticles = 20;
  ParticleSystem* soot = Rising(Emitter("Soot", t,
                                        {.color = {0.08f, 0.07f, 0.07f, 0.6f},
                                         .size = 0.6f,
                                         .endSizeFactor = 5,
                                         .lifetime = 2.4f,
                                         .speed = 2.2f},
                                        Haze(), Vector3(0, 0.8f, 0)),
                                10);
  soot->emissionRate = 7;
  soot->maxParticles = 24;
  GameObject* light = Node("FireLight", t, Vector3(0, 0.9f, 0));
  auto* flicker = fire->AddComponent<WreckFire>();
  flicker->glow = Glowing(light, Color(1, 0.55f, 0.2f), flicker->intensity, 9);
  Sound(fire, Clips().fire, true, 3, 45)->SetVolume(0.8f);
  fire->SetActive(false);
  return fire;
}

GameObject* BuildExplosion() {
  GameObject* blast = Node("WreckExplosion", nullptr);
  auto* force = blast->AddComponent<ExplosionForce>();
  force->radius = kBlastRadius;
  force->power = kBlastPower;
  auto* effect = blast->AddComponent<WreckBlast>();
  Transform* t = blast->transform();
  const Vector3 centre(0, 1, 0);
  effect->flash = Glowing(Node("Flash", t, centre + Vector3(0, 1, 0)), Color(1, 0.6f, 0.25f), 0, 30);
  ParticleSystem* flash = Emitter(
      "FlashGlow", t,
      {.color = {1, 0.85f, 0.55f, 0.6f}, .size = 3.5f, .endSizeFactor = 1.6f, .lifetime = 0.2f, .speed = 1},
      Glow(), centre);
  Burst(flash, 5, 0.3f);
  ParticleSystem* fireball = Emitter("Fireball", t,
                                     {.color = {1, 0.55f, 0.15f, 0.7f},
                                      .endTint = {0.7f, 0.15f, 0.03f, 1},
                                      .size = 1.4f,
                                      .endSizeFactor = 2.6f,
                                      .lifetime = 1.0f,
                                      .speed = 9},
                                     Glow(), centre);
  Burst(fireball, 70, 3.2f);
  fireball->gravityModifier = -0.15f;
  fireball->material().emission = Color(1, 0.45f, 0.1f);
  ParticleSystem* debris =
      Emitter("Debris", t,
              {.color = {0.1f, 0.09f, 0.08f, 1}, .endAlpha = 1, .size = 0.18f, .lifetime = 2.2f, .speed = 15},
              Haze(), centre);
  Burst(debris, 45, 30);
  debris->gravityModifier = 1.2f;
  debris->damping = 0.2f;
  ParticleSystem* sparks =
      Emitter("Sparks", t, {.color = {1, 0.7f, 0.3f, 1}, .size = 0.1f, .lifetime = 1.2f, .speed = 18}, Glow(),
              centre);
  Burst(sparks, 50, 30);
  sparks->gravityModifier = 0.8f;
  sparks->damping = 0.6f;
  ParticleSystem* cloud = Emitter("Cloud", t,
                                  {.color = {0.2f, 0.19f, 0.18f, 0.5f},
                                   .endTint = {0.55f, 0.54f, 0.53f, 1},
                                   .size = 2.2f,
                                   .endSizeFactor = 2.8f,
                                   .lifetime = 3.6f,
                                   .speed = 4},
                                  Haze(), centre + Vector3(0, 0.8f, 0));
  Burst(cloud, 28, 3.5f);
  cloud->gravityModifier = -0.06f;
  Sound(blast, Clips().bang, false, 10, 260);
  blast->SetActive(false);
  return blast;
}

// One template for every car, switched off, kept across scene loads: each explosion is a copy of it.
GameObject* Explosion() {
  static Ref<GameObject> shared;
  if (!shared) {
    shared = BuildExplosion();
    DontDestroyOnLoad(shared.Get());
  }
  return shared.Get();
}

GameObject* BurntModel(GameObject& car, const CarShape& shape) {
  GameObject* burnt = Node("BurntCar", car.transform());
  burnt->AddComponent<BurntCar>()->car = &car;
  // A wreck left far behind goes like any car would.
  burnt->AddComponent<DestroyFarObject>();
  Transform* t = burnt->transform();
  // The tyres have burnt away: the car sits lower, on its rims.
  const float rim = shape.wheelRadius * kRimShare;
  t->SetLocalPosition(Vector3(0, -(shape.wheelRadius - rim), 0));
  if (shape.body != nullptr) {
    GameObject* shell = Piece("Shell", t, UnitShell(), Charred(), CentreOf(*shape.body), shape.body->size());
    shell->AddComponent<BoxCollider>(Vector3(1));
  }
  // A cabin is its roof on four pillars: the glass has gone.
  for (const BoxCollider* cabin : shape.cabins) {
    const Vector3 c = CentreOf(*cabin);
    const Vector3 s = cabin->size();
    Piece("Roof", t, UnitBox(), Charred(), c + Vector3(0, (s.y - kPillar) * 0.5f, 0),
          Vector3(s.x, kPillar, s.z));
    for (const float x : {-1.0f, 1.0f}) {
      for (const float z : {-1.0f, 1.0f}) {
        Piece("Pillar", t, UnitBox(), Scorched(),
              c + Vector3(x * (s.x - kPillar) * 0.5f, 0, z * (s.z - kPillar) * 0.5f),
              Vector3(kPillar, s.y, kPillar));
      }
    }
  }
  for (const Vector3& wheel : shape.wheels) {
    const float width = std::max(0.18f, shape.wheelRadius * 0.5f);  // m: big wheels, wide rims
    // Raised by what the whole model sank, so that the rims stand on the road.
    Piece("Rim", t, UnitRim(), Scorched(), Vector3(wheel.x, shape.wheelRadius, wheel.z),
          Vector3(2 * rim, width, 2 * rim), Quat::Euler(0, 0, 90));
  }
  ParticleSystem* smoulder = Rising(Emitter("Smoulder", t,
                                            {.color = {0.28f, 0.27f, 0.26f, 0.5f},
                                             .endTint = {0.6f, 0.6f, 0.6f, 1},
                                             .size = 0.5f,
                                             .endSizeFactor = 7,
                                             .lifetime = 4,
                                             .speed = 1.2f},
                                            Haze(), BonnetOf(shape)),
                                    10);
  smoulder->emissionRate = 5;
  smoulder->gravityModifier = -0.02f;
  smoulder->maxParticles = 22;
  burnt->SetActive(false);
  return burnt;
}

GameObject* LastView(Transform* root) {
  GameObject* view = Node("WreckCamera", root, Vector3(kCameraSide, kCameraHeight, -kCameraDistance));
  view->AddComponent<WreckView>()->car = root;
  auto* camera = view->AddComponent<Camera>();
  camera->depth = 1;  // over the game view it replaces
  view->SetActive(false);
  return view;
}

}  // namespace

void AttachCarWreck(GameObject& car) {
  auto* ai = car.GetComponent<AIVehicle>();
  if (ai == nullptr) return;
  if (StatusInGame* health = ai->status ? ai->status.Get() : car.GetComponent<StatusInGame>()) {
    health->hp = VehicleDamage::kHealth;
  }
  const CarShape shape = ShapeOf(car);
  const Vector3 bonnet = BonnetOf(shape);
  Transform* root = car.transform();
  ai->Smoke = Smoke(root, bonnet);
  ai->fire = Fire(root, bonnet);
  ai->explosion = Explosion();
  ai->explosionCarObj = BurntModel(car, shape);
  ai->LastCamera = LastView(root);
}

void WreckBlast::Start() {
  CameraShake* shake = CameraShake::Instance();
  if (shake == nullptr || !shake->isActiveAndEnabled()) return;
  const float distance = glm::length(shake->transform()->position() - transform()->position());
  if (distance < shakeRadius) shake->Shake(shakeForce * (1 - distance / shakeRadius));
}

void WreckBlast::Update() {
  age_ += Time::deltaTime();
  Light* light = flash.Get();
  if (light == nullptr || !light->enabled()) return;
  const float left = 1 - age_ / flashTime;
  if (left <= 0) {
    light->SetEnabled(false);
    return;
  }
  light->intensity = flashIntensity * left * left;
}

void WreckFire::Update() {
  Light* light = glow.Get();
  if (light == nullptr) return;
  // Three beats that never line up: a flame's unsteady light, the same on every replay.
  const float t = Time::time();
  const float wobble =
      0.55f * std::sin(t * 13.7f) + 0.3f * std::sin(t * 23.1f + 1.3f) + 0.15f * std::sin(t * 41.9f + 0.4f);
  light->intensity = intensity * (1 + 0.25f * wobble);
}

void WreckView::OnEnable() {
  const Transform* target = car.Get();
  if (target == nullptr) return;
  Transform* t = transform();
  const Vector3 eye = target->position() + Vector3(0, kEyeRise, 0);
  const Vector3 line = t->position() - eye;
  const float length = glm::length(line);
  RaycastHit hit;
  if (length > 1e-3f && Physics::Raycast(eye, line / length, hit, length, kLineOfSightMask)) {
    t->SetPosition(eye + line / length * std::max(0.0f, hit.distance - kMargin));
  }
  t->LookAt(target->position() + Vector3(0, 0.8f, 0));
}

void BurntCar::OnEnable() {
  GameObject* wreck = car.Get();
  if (wreck == nullptr) return;
  const auto aboard = [](const Transform* part) {
    for (const Transform* t = part; t != nullptr; t = t->parent()) {
      if (t->CompareTag(kTagPlayer) || t->CompareTag(kTagHuman)) return true;
    }
    return false;
  };
  for (MeshRenderer* part : wreck->GetComponentsInChildren<MeshRenderer>()) {
    if (!part->transform()->IsChildOf(transform()) && !aboard(part->transform())) part->SetEnabled(false);
  }
  for (Light* lamp : wreck->GetComponentsInChildren<Light>()) lamp->SetEnabled(false);
}

}  // namespace tc
