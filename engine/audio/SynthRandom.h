#pragma once
// The synthesiser's own random numbers: a small PCG generator with a fixed algorithm, so a recipe makes the
// same samples on every machine and every run (the engine's Random is shared game state and would tie
// sound design to gameplay seeds). Each recipe seeds its own.
#include <cstdint>

namespace tc {

class SynthRandom {
 public:
  explicit SynthRandom(std::uint64_t seed) : state_(0) {
    Next();
    state_ += seed;
    Next();
  }

  std::uint32_t Next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ull + 1442695040888963407ull;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
  }

  // 0 <= value < 1
  float Unit() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
  // -1 <= value < 1
  float Bipolar() { return Unit() * 2.0f - 1.0f; }
  float Range(float low, float high) { return low + (high - low) * Unit(); }

 private:
  std::uint64_t state_;
};

}  // namespace tc
