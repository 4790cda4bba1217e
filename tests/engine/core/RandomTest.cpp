/*
 * Checks that seeding the shared generator makes its output repeatable and that its ranges keep to
 * their bounds. The state is static, so each test seeds it before drawing.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

namespace tc::test {
namespace {

TEST(RandomTest, TheSameSeedRepeatsTheSameSequence) {
  Random::InitState(7);
  std::vector<uint32_t> a;
  for (int i = 0; i < 8; ++i) a.push_back(Random::NextUInt());
  Random::InitState(7);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Random::NextUInt(), a[static_cast<size_t>(i)]);
  Random::InitState(8);
  EXPECT_NE(Random::NextUInt(), a[0]);
}

TEST(RandomTest, IntRangeExcludesTheTopAndFloatRangeIncludesBoth) {
  Random::InitState(1);
  // Collects the distinct integers drawn; -2 to 2 makes five, so the size check shows that both
  // ends occur.
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
    const float f = Random::Range(0.5f, 1.5f);
    ASSERT_GE(f, 0.5f);
    ASSERT_LE(f, 1.5f);
    const Vector3 p = Random::insideUnitSphere();
    ASSERT_LE(p.x * p.x + p.y * p.y + p.z * p.z, 1.0f);
  }
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(Random::Range(4, 4), 4);
  // An empty or reversed range gives back its first argument.
  EXPECT_EQ(Random::Range(4, 2), 4);
}

}  // namespace
}  // namespace tc::test
