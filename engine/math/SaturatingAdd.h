#pragma once
// Sums that stop at the ends of int instead of wrapping: a balance of coins the player has saved up (or that
// another tool wrote) must never turn negative by one more reward, and signed overflow is undefined anyway.
// Every coin or amount sum in the game goes through here.
#include <limits>

namespace tc {

constexpr int SaturatingAdd(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  // Overflow only happens when both have the same sign, so b tells which end was passed.
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}  // namespace tc
