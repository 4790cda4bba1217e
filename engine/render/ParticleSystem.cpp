/*
 * Emits, moves and draws the particles of one effect. LateUpdate runs Simulate, which ages and
 * moves the living particles, drops the expired ones and then emits what the rate owes;
 * BuildGeometry turns the survivors into billboards. World particles are placed once, at emission,
 * while local ones stay in the object's space until drawn. The quality setting's particleDensity
 * scales the start burst, the rate and the particle limit.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/QualitySettings.h"

namespace tc {
namespace {

constexpr float kGravity = 9.81f;  // m/s^2

}  // namespace

Material& ParticleSystem::material() { return ownMaterial_.From(sharedMaterial); }

void ParticleSystem::Play() {
  // A second call while playing must not repeat the start burst.
  if (playing_) return;
  playing_ = true;
  const float burst = static_cast<float>(startBurst) * QualitySettings::current().particleDensity;
  Emit(static_cast<int>(std::lround(burst)));
}

void ParticleSystem::Stop() {
  playing_ = false;
  // The owed fraction is dropped, but living particles stay and Simulate carries them to the end
  // of their lives.
  pending_ = 0;
}

void ParticleSystem::Clear() {
  particles_.clear();
  pending_ = 0;
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

float ParticleSystem::NextFloat() {
  // xorshift32: each emitter has its own sequence, so effects never disturb the game's random numbers.
  random_ ^= random_ << 13;
  random_ ^= random_ >> 17;
  random_ ^= random_ << 5;
  // The top 24 bits fit a float exactly, so the result lies in 0..1 and never reaches 1.
  return static_cast<float>(random_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::EmitOne() {
  const float density = QualitySettings::current().particleDensity;
  // With maxParticles 100 and density 0.25 the limit is 25. Any positive maxParticles allows at
  // least one particle.
  const int cap = std::max(1, static_cast<int>(std::lround(static_cast<float>(maxParticles) * density)));
  if (maxParticles <= 0 || particleCount() >= cap) return;
  Vector3 dir;
  if (shape == ParticleShape::Ring) {
    const float a = NextFloat() * 2 * kPi;
    dir = {std::cos(a), 0, std::sin(a)};
  } else if (shape == ParticleShape::Sphere) {
    // Equal steps in z cover equal areas of a sphere, so an even z gives even directions without
    // crowding at the poles.
    const float z = NextFloat() * 2 - 1, a = NextFloat() * 2 * kPi, r = std::sqrt(std::max(0.0f, 1 - z * z));
    dir = {r * std::cos(a), r * std::sin(a), z};
  } else {
    // Uniform over the cone's cap: cos of the spread from 1 down to cos(shapeAngle).
    const float spread = std::clamp(shapeAngle, 0.0f, 180.0f) * kDeg2Rad;
    // For a 60 degree angle cosT runs from 1 down to 0.5. The max keeps rounding from giving sqrt
    // a negative number.
    const float cosT = 1 - NextFloat() * (1 - std::cos(spread)),
                sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
    const float a = NextFloat() * 2 * kPi;
    dir = {sinT * std::cos(a), sinT * std::sin(a), cosT};
  }
  Vector3 position = dir * (shapeRadius * NextFloat());
  Vector3 velocity = dir * startSpeed;
  if (simulationSpace == ParticleSpace::World) {
    const Transform* t = transform();
    position = t->TransformPoint(position);
    velocity = t->TransformDirection(velocity);
  }
  // The lifetime is kept above 0 because BuildGeometry divides by it.
  particles_.push_back({position, velocity, 0.0f, std::max(startLifetime, 1e-3f), NextFloat() * 2 * kPi});
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  Vector3 gravity(0, -kGravity * gravityModifier, 0);
  // Local velocities are in the object's axes, so gravity is turned into them and still pulls
  // straight down in the world when the object is tilted.
  if (simulationSpace == ParticleSpace::Local) gravity = transform()->InverseTransformDirection(gravity);
  // Exponential decay makes damping independent of the frame rate: two steps of 0.25 s slow a
  // particle as much as one of 0.5 s.
  const float keep = damping > 0 ? std::exp(-damping * dt) : 1.0f;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = p.velocity * keep + gravity * dt;
    p.position += p.velocity * dt;
  }
  // Expired particles go before new ones are emitted, which frees their places under the limit.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (playing_ && emissionEnabled && emissionRate > 0) {
    pending_ += emissionRate * QualitySettings::current().particleDensity * dt;
    // A hair of slack: ten a second for sixty frames of 1/60 s sums to 9.9999 in floats, and owes 10.
    const int whole = static_cast<int>(pending_ + 1e-4f);
    // The fraction carries over: at 1.5 particles a frame, one is emitted now and two in the next
    // frame. The max covers the slack, which can round up past what was owed.
    pending_ = std::max(pending_ - static_cast<float>(whole), 0.0f);
    // Particles emitted during the frame have aged by part of it; spreading them keeps a fast emitter from
    // drawing clumps.
    for (int i = 0; i < whole; ++i) {
      const size_t before = particles_.size();
      EmitOne();
      // No growth means the limit is reached; the rest of this frame's particles are dropped, not
      // owed.
      if (particles_.size() == before) break;
      Particle& p = particles_.back();
      // Four particles in 0.02 s get ages 0.0025, 0.0075, 0.0125 and 0.0175 s.
      const float age = dt * (static_cast<float>(i) + 0.5f) / static_cast<float>(whole);
      p.age = std::min(age, p.lifetime * 0.999f);
      p.position += p.velocity * p.age;
    }
  }
}

void ParticleSystem::BuildGeometry(const EffectView& view, EffectMesh& out) const {
  const Transform* t = transform();
  for (const Particle& p : particles_) {
    const float life = p.age / p.lifetime;
    const float size = startSize * (1 + (endSizeFactor - 1) * life);
    Color c = startColor;
    c.r *= 1 + (endTint.r - 1) * life;
    c.g *= 1 + (endTint.g - 1) * life;
    c.b *= 1 + (endTint.b - 1) * life;
    c.a *= 1 + (endAlpha - 1) * life;
    const Vector3 world =
        simulationSpace == ParticleSpace::World ? p.position : t->TransformPoint(p.position);
    if (cameraFadeDistance > 0) {
      const float nearness = glm::length(world - view.eye) / cameraFadeDistance;
      // The fade is squared: at half of cameraFadeDistance a quarter of the alpha is left.
      // Particles below one step of 8-bit alpha are skipped.
      if (nearness < 1) c.a *= nearness * nearness;
      if (c.a < 1.0f / 255) continue;
    }
    out.AddBillboard(world, size, p.rotation, c.ToColor32(), view);
  }
}

void ParticleSystem::OnEnable() {
  RenderRegistry::Get().particles.Add(this, slot_);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  RenderRegistry::Get().particles.Remove(slot_);
  Clear();
  // Without this reset the Play call in the next OnEnable would return early, with no burst.
  playing_ = false;
}

void ParticleSystem::LateUpdate() { Simulate(Time::deltaTime()); }

}  // namespace tc
