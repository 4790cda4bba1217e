#pragma once
// The game's one random source (xorshift128, seedable so headless runs repeat exactly).
//   Range(int, int)     upper bound excluded; Range(5, 5) is 5
//   Range(float, float) both bounds included
//   value()             0..1, both included
#include <cstdint>

#include "engine/math/MathTypes.h"

namespace tc {

class Random {
 public:
  static void InitState(uint32_t seed);
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
  static float value();
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
  static Vector2 insideUnitCircle();
  static Quaternion rotation();  // uniformly distributed
  static uint32_t NextUInt();
};

}  // namespace tc
