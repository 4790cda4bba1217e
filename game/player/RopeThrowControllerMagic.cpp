// The magic casts of RopeThrowController. Each cast turns the hero to lookAtPoint, levels him and picks one
// of its two variants with equal chance from the game's random source (so a seed replays the same casts).
// The laser and area attack 2 appear at once; the ball after 1.5 s and area attack 1 after 0.75 s, as
// delayed calls by name, so that the effect leaves the hands as the cast animation releases it. A cast
// during a delay schedules one more: calls of the same name stack and nothing is cancelled.
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/player/RopeThrowController.h"

namespace tc {
namespace {

enum MagicEffect { kMagicBall = 0, kMagicLaser = 1, kAreaAttack1 = 2, kAreaAttack2 = 3 };

constexpr float kBallDelay = 1.5f;     // s from the cast to the ball
constexpr float kAreaDelay = 0.75f;    // s from the cast to area attack 1
constexpr float kBallLifetime = 3.5f;  // s
constexpr float kLaserLifetime = 4;    // s
constexpr float kAreaLifetime = 5;     // s, both area attacks

// Turns the effect's template toward lookAtPoint and spawns a copy at its spawn point, removed after
// lifetime. A missing template or spawn point skips the effect.
void SpawnEffect(const RopeThrowController& c, MagicEffect effect, float lifetime) {
  const auto i = static_cast<size_t>(effect);
  if (i >= c.magicParticleEffects.size() || i >= c.particlesSpawnPoints.size()) return;
  GameObject* original = c.magicParticleEffects[i].Get();
  const Transform* point = c.particlesSpawnPoints[i].Get();
  if (!original || !point) return;
  if (const Transform* target = c.lookAtPoint.Get()) original->transform()->LookAt(target->position());
  GameObject* copy = Instantiate(original, point->position(), point->rotation());
  if (copy) Destroy(copy, lifetime);
}

void Trigger(const RopeThrowController& c, std::string_view name) {
  if (Animator* a = c.anim.Get()) a->SetTrigger(name);
}

}  // namespace

void RopeThrowController::LaserOrBallThrow() {
  if (const Transform* target = lookAtPoint.Get()) LookAtPoint(target->position());
  LevelHero();
  if (Random::Range(0, 2) == 1) {
    Trigger(*this, "IsThrowMagicLaser");
    SpawnEffect(*this, kMagicLaser, kLaserLifetime);
  } else {
    Trigger(*this, "IsThrowMagicBall");
    Invoke("SpawningDelayBall", kBallDelay);
  }
}

void RopeThrowController::AreaMagicThrow() {
  if (const Transform* target = lookAtPoint.Get()) LookAtPoint(target->position());
  LevelHero();
  if (Random::Range(0, 2) == 1) {
    Trigger(*this, "IsAreaMagicAttack_2");
    SpawnEffect(*this, kAreaAttack2, kAreaLifetime);
  } else {
    Trigger(*this, "IsAreaMagicAttack_1");
    Invoke("SpawningDelayArea", kAreaDelay);
  }
}

void RopeThrowController::SpawningDelayBall() { SpawnEffect(*this, kMagicBall, kBallLifetime); }

void RopeThrowController::SpawningDelayArea() { SpawnEffect(*this, kAreaAttack1, kAreaLifetime); }

}  // namespace tc
