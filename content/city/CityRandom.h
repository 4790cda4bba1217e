#pragma once
// The city's own random sequence (splitmix64): the same seed gives the same numbers on every machine and
// leaves the game's shared random source alone.
#include <cstdint>

namespace tc {

class CityRandom {
 public:
  explicit CityRandom(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0..1, both included.
  float value() { return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1); }
  float Range(float min, float max) { return min + (max - min) * value(); }
  // min..max - 1; min when the range is empty.
  int Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    return min + static_cast<int>(Next() % static_cast<uint64_t>(maxExclusive - min));
  }
  bool Chance(float p) { return value() < p; }

 private:
  uint64_t state_;
};

}  // namespace tc
