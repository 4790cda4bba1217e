/*
 * Checks that SaturatingAdd stops at the limits of int instead of overflowing, and that swapping
 * the operands changes nothing.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/math/SaturatingAdd.h"

namespace tc::test {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(SaturatingAddTest, StopsAtTheEndsOfIntAndAddsExactlyInside) {
  struct Case {
    int a;
    int b;
    int sum;
  };
  // kMax - 500 plus 500 lands exactly on the limit; kMax - 499 plus 500 would pass it by one.
  // Operands of opposite sign cannot overflow.
  const Case cases[] = {
      {120, 500, 620},         {-3, 3, 0},         {kMax, 500, kMax},    {kMax - 500, 500, kMax},
      {kMax - 499, 500, kMax}, {kMax, kMax, kMax}, {kMin, -1, kMin},     {kMin, kMin, kMin},
      {kMax, kMin, -1},        {kMin, kMax, -1},   {kMax, -1, kMax - 1}, {kMin + 1, -1, kMin},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(SaturatingAdd(c.b, c.a), c.sum) << c.b << " + " << c.a;
  }
}

}  // namespace
}  // namespace tc::test
