/*
 * Builds the four magic attacks as object trees in code: a root node, child emitters with their
 * looks and speeds, and the components that do harm or push bodies. Each attack carries a damage
 * radius, and the ball and the laser add a physical blast. The small helpers come first, so each
 * builder only states what differs, and one radius constant often sets both the damage and how far
 * the particles spread. Nothing here runs per frame: once built, the trees are driven by their
 * components and particle systems.
 */
#include "content/prefabs/MagicEffects.h"

#include <cmath>
#include <memory>

#include "content/prefabs/EffectParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/render/Color.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/ExplosionForce.h"
#include "game/player/MagicBallFlight.h"
#include "game/player/ParticleCollisionController.h"

namespace tc {
namespace {

constexpr float kBlastRadius = 5;     // m, the ball's burst and the laser's tip
constexpr float kBlastPower = 30000;  // N for one step: a person thrown off his feet, a car rocked

// m: particles this near the camera fade out, so a slam or a nova spreading past the orbit camera (3 to 4 m
// behind the hero) does not fill the screen with glow
constexpr float kCameraFade = 3;

using EffectParts::Glow;
using EffectParts::Node;
// The one material besides the default glow that an emitter here asks for; the slam's dust uses
// it.
const MaterialPtr& Smoke() { return EffectParts::Haze(); }

// Across the beam: bright along its middle, fading to clear at both edges.
const MaterialPtr& BeamGlow() {
  // Painted on the first call and then shared by both lines of every laser, so a change to this
  // material shows on all of them.
  static const MaterialPtr m = [] {
    constexpr int kWidth = 4, kHeight = 32;  // px
    auto texture = std::make_shared<Texture2D>();
    texture->image = Image(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
      // Takes the row's centre to its distance from the middle, 0 to 1. Row 0 gives |0.5 / 32 * 2
      // - 1| = 0.969, row 15 gives 0.031.
      const float across = std::abs((static_cast<float>(y) + 0.5f) / kHeight * 2 - 1);
      // Squared, so the glow gathers in the middle: alpha is 0 in row 0 and 239 in row 15.
      const float a = (1 - across) * (1 - across);
      for (int x = 0; x < kWidth; ++x)
        texture->image.Set(x, y, {255, 255, 255, static_cast<uint8_t>(a * 255)});
    }
    MaterialPtr beam = EffectParts::Unlit(BlendMode::Additive);
    beam->mainTexture = texture;
    return beam;
  }();
  return m;
}

using Look = EffectParts::ParticleLook;

// Every emitter in these effects is made through here, which is how they all get the camera fade;
// one made directly with EffectParts would have to pass it itself.
ParticleSystem* Emitter(const char* name, Transform* parent, const Look& look,
                        const MaterialPtr& material = Glow()) {
  return EffectParts::Emitter(name, parent, look, material, kCameraFade);
}

// A burst that flies out at speed and comes to rest at about restRadius (speed / damping).
void Spread(ParticleSystem* p, ParticleShape shape, int count, float speed, float restRadius) {
  // Sets only the burst and its motion. The emission rate stays as the emitter was made, and
  // restRadius must not be zero, as it divides. A speed of 0.3 with a radius of 0.3 gives a
  // damping of 1.
  p->shape = shape;
  p->startBurst = count;
  p->startSpeed = speed;
  p->damping = speed / restRadius;
}

// The same force for ball and laser; what differs is the object it sits on, the ball's dormant
// burst or the laser's tip.
void Blast(GameObject* o) {
  auto* blast = o->AddComponent<ExplosionForce>();
  blast->radius = kBlastRadius;
  blast->power = kBlastPower;
}

// The radius is centred on the object given, so the laser passes its tip and not its root.
void AreaDamage(GameObject* o, float radius) {
  o->AddComponent<ParticleCollisionController>()->radius = radius;
}

}  // namespace

GameObject* MagicEffects::Ball(Transform* parent) {
  GameObject* ball = Node("MagicBall", parent);
  auto* flight = ball->AddComponent<MagicBallFlight>();
  flight->speed = kBallSpeed;
  // Taken from the damage component's own constant, so flight and damage delay cannot drift apart
  // when one is retuned. The ball's reach is therefore kBallSpeed times this delay.
  flight->flightTime = ParticleCollisionController::kDamageDelay;
  AreaDamage(ball, kBallRadius);
  Transform* t = ball->transform();

  ParticleSystem* core = Emitter("Core", t,
                                 {.color = {0.95f, 0.85f, 1, 1},
                                  .endTint = {0.6f, 0.35f, 1, 1},
                                  .endAlpha = 0.2f,
                                  .size = 0.9f,
                                  .endSizeFactor = 0.5f,
                                  .lifetime = 0.35f});
  // Core and halo live in the ball's own space and travel with it; simulated in the world, their
  // particles would be left behind along the path.
  core->simulationSpace = ParticleSpace::Local;
  core->shape = ParticleShape::Sphere;
  core->startSpeed = 0.5f;
  core->emissionRate = 45;
  ParticleSystem* halo = Emitter(
      "Halo", t, {.color = {0.5f, 0.2f, 1, 0.35f}, .size = 1.7f, .endSizeFactor = 1.2f, .lifetime = 0.5f});
  halo->simulationSpace = ParticleSpace::Local;
  // Without speed the halo's sprites stay stacked on the centre. At 10 a second living 0.5 s,
  // about 5 overlap, which is why each has an alpha of only 0.35.
  halo->startSpeed = 0;
  halo->emissionRate = 10;
  ParticleSystem* trail = Emitter("Trail", t,
                                  {.color = {0.8f, 0.5f, 1, 0.9f},
                                   .endTint = {0.35f, 0.15f, 0.9f, 1},
                                   .size = 0.6f,
                                   .endSizeFactor = 0.2f,
                                   .lifetime = 0.8f});
  trail->shape = ParticleShape::Sphere;
  trail->shapeRadius = 0.2f;
  trail->startSpeed = 0.6f;
  trail->emissionRate = 70;
  // The flight is handed the running emitters here and the burst separately below; a new emitter
  // on the ball must join this list to be handled with them.
  flight->glow = {core, halo, trail};

  GameObject* burst = Node("Burst", t);
  Blast(burst);
  ParticleSystem* sparks = Emitter("Sparks", burst->transform(),
                                   {.color = {1, 0.8f, 1, 1},
                                    .endTint = {0.5f, 0.2f, 1, 1},
                                    .size = 0.5f,
                                    .endSizeFactor = 2.5f,
                                    .lifetime = 0.9f});
  Spread(sparks, ParticleShape::Sphere, 90, 9, kBallRadius);
  ParticleSystem* flash =
      Emitter("Flash", burst->transform(),
              {.color = {0.9f, 0.7f, 1, 0.8f}, .size = 3, .endSizeFactor = 2, .lifetime = 0.35f});
  Spread(flash, ParticleShape::Sphere, 6, 0.3f, 0.3f);
  // Switched off once it is complete: the force, sparks and flash all sit on or under this node,
  // so one switch holds them back together while the ball flies.
  burst->SetActive(false);
  flight->burst = burst;
  return ball;
}

// Everything is laid out along local +Z from the root to kLaserLength, so turning the root aims
// beam, sparks and tip together. The length is fixed; nothing here shortens it at an obstacle.
GameObject* MagicEffects::Laser(Transform* parent) {
  GameObject* laser = Node("MagicLaser", parent);
  Transform* t = laser->transform();
  const auto beam = [&](const char* name, float width, const Color& color) {
    auto* line = Node(name, t)->AddComponent<LineRenderer>();
    // The two points are local, so the line follows the root as it moves and turns.
    line->useWorldSpace = false;
    line->positions = {Vector3(0), Vector3(0, 0, kLaserLength)};
    line->startWidth = width;
    // Narrows to 70 % at the far end: the outer beam goes from 0.7 to 0.49 m.
    line->endWidth = width * 0.7f;
    line->startColor = color;
    line->endColor = color;
    line->sharedMaterial = BeamGlow();
  };
  beam("Beam", 0.7f, {1, 0.2f, 0.15f, 0.8f});
  beam("BeamCore", 0.18f, {1, 0.9f, 0.8f, 1});

  constexpr float kSparkSpeed = 60;  // m/s down the beam
  // Lifetime is length over speed, so a spark dies just as it reaches the tip, whatever the
  // length: 30 m would take 0.5 s. Damping on these sparks would break that match.
  ParticleSystem* sparks = Emitter("Sparks", t,
                                   {.color = {1, 0.55f, 0.35f, 0.9f},
                                    .endAlpha = 0.4f,
                                    .size = 0.3f,
                                    .lifetime = kLaserLength / kSparkSpeed});
  sparks->simulationSpace = ParticleSpace::Local;
  sparks->shapeAngle = 0.6f;
  sparks->startSpeed = kSparkSpeed;
  sparks->emissionRate = 90;
  ParticleSystem* muzzle = Emitter(
      "Muzzle", t, {.color = {1, 0.6f, 0.4f, 0.8f}, .size = 0.6f, .endSizeFactor = 1.6f, .lifetime = 0.25f});
  muzzle->simulationSpace = ParticleSpace::Local;
  muzzle->shape = ParticleShape::Sphere;
  muzzle->startSpeed = 0.6f;
  muzzle->emissionRate = 30;

  GameObject* tip = Node("Tip", t, Vector3(0, 0, kLaserLength));
  AreaDamage(tip, kLaserTipRadius);
  Blast(tip);
  // Starts with 30 sparks at once so the tip is not bare at first, then 70 a second living 0.6 s
  // keep about 42 alive.
  ParticleSystem* impact = Emitter("Impact", tip->transform(),
                                   {.color = {1, 0.7f, 0.3f, 1},
                                    .endTint = {1, 0.3f, 0.1f, 1},
                                    .size = 0.35f,
                                    .endSizeFactor = 0.4f,
                                    .lifetime = 0.6f});
  impact->shape = ParticleShape::Sphere;
  impact->startSpeed = 6;
  impact->damping = 2;
  impact->gravityModifier = 0.6f;
  impact->emissionRate = 70;
  impact->startBurst = 30;
  return laser;
}

GameObject* MagicEffects::AreaAttack1(Transform* parent) {
  GameObject* slam = Node("AreaMagicSlam", parent);
  AreaDamage(slam, kSlamRadius);
  Transform* t = slam->transform();
  ParticleSystem* ring = Emitter("ShockRing", t,
                                 {.color = {1, 0.6f, 0.2f, 0.8f},
                                  .endTint = {1, 0.3f, 0.05f, 1},
                                  .size = 0.9f,
                                  .endSizeFactor = 2.2f,
                                  .lifetime = 2.2f});
  ring->transform()->SetLocalPosition(Vector3(0, 0.35f, 0));
  ring->shapeRadius = 0.3f;
  Spread(ring, ParticleShape::Ring, 120, 15, kSlamRadius);
  ParticleSystem* dust =
      Emitter("Dust", t,
              {.color = {0.55f, 0.47f, 0.38f, 0.55f}, .size = 1.3f, .endSizeFactor = 2.8f, .lifetime = 2.6f},
              Smoke());
  dust->transform()->SetLocalPosition(Vector3(0, 0.5f, 0));
  // Slower than the ring and coming to rest at 80 % of its radius, so the dust stays inside the
  // shock front.
  Spread(dust, ParticleShape::Ring, 40, 8, kSlamRadius * 0.8f);
  // Negative gravity, so the dust drifts slowly upwards while it spreads.
  dust->gravityModifier = -0.04f;
  ParticleSystem* embers = Emitter("Embers", t,
                                   {.color = {1, 0.75f, 0.3f, 1},
                                    .endAlpha = 0.3f,
                                    .size = 0.3f,
                                    .endSizeFactor = 0.4f,
                                    .lifetime = 1.6f});
  // Emitters throw along their local +Z, so without this turn the embers would shoot forwards.
  embers->transform()->SetLocalRotation(Quat::Euler(-90, 0, 0));  // the cone's axis straight up
  embers->shapeAngle = 35;
  embers->startSpeed = 9;
  embers->startBurst = 50;
  embers->gravityModifier = 1;
  ParticleSystem* flash = Emitter(
      "Flash", t, {.color = {1, 0.75f, 0.45f, 0.45f}, .size = 2, .endSizeFactor = 2, .lifetime = 0.3f});
  flash->transform()->SetLocalPosition(Vector3(0, 0.6f, 0));
  Spread(flash, ParticleShape::Sphere, 5, 1, 1);
  return slam;
}

// Expects its root kNovaHeight above the ground: the shell spreads as a sphere round the root, and
// only the ground ring is moved down.
GameObject* MagicEffects::AreaAttack2(Transform* parent) {
  GameObject* nova = Node("AreaMagicNova", parent);
  AreaDamage(nova, kNovaRadius);
  Transform* t = nova->transform();
  ParticleSystem* shell = Emitter("Nova", t,
                                  {.color = {0.6f, 1, 1, 1},
                                   .endTint = {0.2f, 0.45f, 1, 1},
                                   .size = 0.7f,
                                   .endSizeFactor = 2,
                                   .lifetime = 2});
  Spread(shell, ParticleShape::Sphere, 120, 13, kNovaRadius);
  ParticleSystem* core =
      Emitter("Core", t, {.color = {0.8f, 1, 1, 0.5f}, .size = 2, .endSizeFactor = 2.5f, .lifetime = 0.45f});
  Spread(core, ParticleShape::Sphere, 8, 0.3f, 0.3f);
  ParticleSystem* ground = Emitter("GroundRing", t,
                                   {.color = {0.3f, 0.8f, 1, 0.9f},
                                    .endTint = {0.3f, 0.4f, 1, 1},
                                    .size = 0.6f,
                                    .endSizeFactor = 2,
                                    .lifetime = 1.8f});
  // Cancels the root's height and leaves the ring 0.2 m above the ground; a height of 1 m would
  // give a local y of -0.8.
  ground->transform()->SetLocalPosition(Vector3(0, 0.2f - kNovaHeight, 0));
  Spread(ground, ParticleShape::Ring, 80, 12, kNovaRadius);
  return nova;
}

// The order is the index by which an attack is found in the array, so a new one belongs at the
// end, with kCount raised to match. A kCount larger than this list would leave null pointers
// behind.
std::array<GameObject*, MagicEffects::kCount> MagicEffects::Build(Transform* parent) {
  return {Ball(parent), Laser(parent), AreaAttack1(parent), AreaAttack2(parent)};
}

}  // namespace tc
