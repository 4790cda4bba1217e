// Drowning in a pool: the drain each physics step in one starts, counted in one accumulator, and the
// achievement of the drain that leaves exactly 1 health.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/Data.h"
#include "game/core/GameTags.h"
#include "game/economy/AchievementNames.h"
#include "game/player/SwimmingController.h"
#include "tests/game/player/PlayerFixture.h"

namespace tc::test {
namespace {

using G = GlobalConstant;

class SwimmingControllerTest : public PlayerFixture {
 protected:
  // The bare hero with a second collider of his own (a trigger at the feet, as the prefab's), and a
  // shallow "pool" volume 20 m ahead: he stands in it without sinking, so only its drain is at work.
  void SetUp() override {
    Hero();
    GameObject* feet = GameObject::Create("Feet", hero->transform());
    feet->transform()->SetLocalPosition(Vector3(0, 0.1f, 0));
    feet->AddComponent<SphereCollider>(0.2f)->SetTrigger(true);
    swimming = hero->AddComponent<SwimmingController>();
    GameObject* pool = GameObject::Create("Pool");
    pool->SetTag(kTagPool);
    pool->transform()->SetPosition(Vector3(0, 0.5f, 20));
    pool->AddComponent<BoxCollider>(Vector3(4, 1, 4))->SetTrigger(true);
    Steps(2);
  }
  // The hero stands in the pool for `steps` physics steps, then back out of it; then `after` more steps.
  void InThePool(int steps, int after = 0) {
    hero->transform()->SetPosition(Vector3(0, 0, 20));
    Steps(steps);
    hero->transform()->SetPosition(Vector3(0, 0, 0));
    Steps(after);
  }
  static float Drowned() { return Data::Instance().GetAchievementProgressData(kAchievementDieByDrowning); }

  SwimmingController* swimming = nullptr;
};

struct DrainCase {
  const char* name;
  int stepsInPool;
  float lostPerSecond;  // health, once every drain is running
};

class DrainTest : public SwimmingControllerTest, public ::testing::WithParamInterface<DrainCase> {};

TEST_P(DrainTest, EachStepInAPoolDrainsOneEveryTenthOfASecondFromTwoTenthsOnForGood) {
  const DrainCase& c = GetParam();
  const size_t timersBefore = engine.invokes().PendingCount();
  // Health after each step, from the first one in the pool on (health[i]: i steps, i * 0.02 s, after it).
  std::vector<float> health;
  hero->transform()->SetPosition(Vector3(0, 0, 20));
  for (int step = 1; step <= 200; ++step) {
    if (step == c.stepsInPool + 1) hero->transform()->SetPosition(Vector3(0, 0, 0));
    Steps(1);
    health.push_back(G::playerHealth);
    ASSERT_EQ(engine.invokes().PendingCount(), timersBefore) << "no timer per drain, at step " << step;
  }
  EXPECT_EQ(swimming->drowning().started(), c.stepsInPool) << "one drain a step, however many colliders";
  EXPECT_EQ(health[9], 100) << "nothing for 0.18 s";
  EXPECT_EQ(health[10], 99) << "the first call 0.2 s after the first step";
  EXPECT_EQ(health[15], 100 - std::min(c.stepsInPool, 5) - 1) << "0.1 s later each running drain again";
  // Long after leaving the pool the drains go on, at a rate set by the steps spent in it.
  EXPECT_FLOAT_EQ(health[99] - health[149], c.lostPerSecond);
  EXPECT_FLOAT_EQ(health[149] - health[199], c.lostPerSecond);
}

INSTANTIATE_TEST_SUITE_P(Steps, DrainTest,
                         ::testing::Values(DrainCase{"OneStep", 1, 10}, DrainCase{"FiveSteps", 5, 50}),
                         [](const ::testing::TestParamInfo<DrainCase>& p) {
                           return std::string(p.param.name);
                         });

struct DrownCase {
  const char* name;
  float health;  // at the start
  int stepsInPool;
  float counted;  // "DIE BY DROWNING" afterwards
};

class DrownTest : public SwimmingControllerTest, public ::testing::WithParamInterface<DrownCase> {};

TEST_P(DrownTest, TheDrainThatLeavesExactlyOneHealthCountsTheDrowningOnce) {
  const DrownCase& c = GetParam();
  G::playerHealth = c.health;
  InThePool(c.stepsInPool, 600);
  EXPECT_LT(G::playerHealth, 0) << "drowned and drained further";
  EXPECT_EQ(Drowned(), c.counted);
}

INSTANTIATE_TEST_SUITE_P(Health, DrownTest,
                         ::testing::Values(DrownCase{"OneDrainFromFull", 100, 1, 1},
                                           DrownCase{"ManyDrainsAtOnce", 100, 50, 1},
                                           DrownCase{"FromTwo", 2, 50, 1},
                                           // Ten steps in: from the sixth call on two drains share a step,
                                           // and the one that takes 2 to 0 still passes 1 on the way.
                                           DrownCase{"TwoCallsInOneStepPassOne", 7, 10, 1},
                                           DrownCase{"NeverAWholeNumber", 50.5f, 50, 0}),
                         [](const ::testing::TestParamInfo<DrownCase>& p) {
                           return std::string(p.param.name);
                         });

TEST_F(SwimmingControllerTest, BelowZeroHealthAPoolStartsNoMoreDrains) {
  G::playerHealth = -0.5f;
  InThePool(20, 50);
  EXPECT_EQ(swimming->drowning().started(), 0);
  EXPECT_EQ(G::playerHealth, -0.5f);
  G::playerHealth = 0;  // exactly 0 still drains
  InThePool(1, 20);
  EXPECT_EQ(swimming->drowning().started(), 1);
  EXPECT_EQ(G::playerHealth, -3);
}

}  // namespace
}  // namespace tc::test
