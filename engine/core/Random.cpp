/*
 * Draws random values from one shared generator state of four words. NextUInt advances the state,
 * and the other helpers turn its output into ranges and shapes, so a draw made anywhere shifts the
 * results that follow it. InitState spreads one seed over the four words; until it is called, the
 * sequence starts from fixed defaults.
 */
#include "engine/core/Random.h"

#include <cmath>

#include "engine/math/Quat.h"

namespace tc {
namespace {

struct State {
  uint32_t x = 123456789, y = 362436069, z = 521288629, w = 88675123;
};

State& S() {
  static State state;
  return state;
}

uint32_t SplitMix(uint64_t& s) {
  uint64_t z = (s += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}

}  // namespace

void Random::InitState(uint32_t seed) {
  uint64_t s = seed;
  State& st = S();
  st.x = SplitMix(s);
  st.y = SplitMix(s);
  st.z = SplitMix(s);
  st.w = SplitMix(s) | 1u;  // the generator must not start from all zeros
}

uint32_t Random::NextUInt() {
  State& s = S();
  const uint32_t t = s.x ^ (s.x << 11);
  s.x = s.y;
  s.y = s.z;
  s.z = s.w;
  s.w = s.w ^ (s.w >> 19) ^ (t ^ (t >> 8));
  return s.w;
}

int Random::Range(int minInclusive, int maxExclusive) {
  // An empty or reversed range draws nothing, so the sequence does not advance.
  if (maxExclusive <= minInclusive) return minInclusive;
  // Computed in 64 bits because the span of two ints can exceed INT_MAX. For Range(-2, 3) the span
  // is 5, and a draw of 13 gives -2 + 13 % 5 = 1.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(NextUInt() % span));
}

float Random::value() {
  // 23 random bits over 2^23 - 1 steps reach both 0 and 1.
  return static_cast<float>(NextUInt() >> 9) / 8388607.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

// Points of the cube that fall outside the sphere are redrawn, so the number of draws per call
// varies.
Vector3 Random::insideUnitSphere() {
  for (;;) {
    const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
  }
}

Vector3 Random::onUnitSphere() {
  for (;;) {
    const Vector3 p = insideUnitSphere();
    const float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    // Redraws points too near the centre, where the length could be zero.
    if (len > 1e-3f) return p / len;
  }
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    const Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

Quaternion Random::rotation() {
  // Shoemake's uniform quaternion.
  const float u1 = value(), u2 = value() * 2 * kPi, u3 = value() * 2 * kPi;
  const float a = std::sqrt(1 - u1), b = std::sqrt(u1);
  return Quat::Normalize(Quaternion(a * std::cos(u3), a * std::sin(u2), a * std::cos(u2), b * std::sin(u3)));
}

}  // namespace tc
