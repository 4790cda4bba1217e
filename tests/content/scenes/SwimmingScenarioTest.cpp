// The real game-play scene, headless: the hero goes into the harbour by a quay ladder, swims out and back,
// and climbs out by the same ladder; dropped into the park's pond he wades, into its pool he swims and
// drowns.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <initializer_list>
#include <memory>
#include <string>

#include "content/scenes/GameScenes.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/save/PrefsStore.h"
#include "game/core/Data.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "game/economy/AchievementNames.h"
#include "game/player/SwimmingController.h"
#include "game/world/QuayLadder.h"
#include "tests/content/scenes/GamePlaySceneTest.h"

namespace tc::test {
namespace {

using G = GlobalConstant;

class SwimmingScenarioTest : public GamePlaySceneTest {
 protected:
  void SetUp() override {
    LoadGamePlay();
    if (HasFatalFailure()) return;
    swimming = hero->GetComponent<SwimmingController>();
    ASSERT_NE(swimming, nullptr);
    camera = GameObject::FindWithTag(kTagMainCamera);
    ASSERT_NE(camera, nullptr);
  }

  // Presses, from now, the movement key that leads most nearly along `direction`, and lets go of the
  // others.
  void Press(const Vector3& direction) {
    const Vector3 f = camera->transform()->forward(), r = camera->transform()->right();
    const struct {
      const char* key;
      Vector3 way;
    } keys[] = {{"W", f}, {"S", -f}, {"D", r}, {"A", -r}};
    const char* best = "W";
    float most = -2;
    for (const auto& k : keys) {
      const float along = glm::dot(glm::normalize(Vector3(k.way.x, 0, k.way.z)), direction);
      if (along > most) most = along, best = k.key;
    }
    std::string others[3];
    int n = 0;
    for (const auto& k : keys) {
      if (k.key != best) others[n++] = std::string("key up ") + k.key;
    }
    Script({others[0], others[1], others[2], std::string("key down ") + best});
  }
  void Release() { Script({"key up W", "key up A", "key up S", "key up D"}); }
  // The events at once, from now (a timeline played replaces the one playing).
  void Script(std::initializer_list<std::string> events) {
    std::string script;
    for (const std::string& event : events) script += "0 " + event + "\n";
    Play(script);
  }
  Vector3 at() const { return hero->transform()->position(); }
  bool Swims() const {
    return swimming->isSwimming && G::isSwmming && hero->GetComponent<Animator>()->GetBool("isSwimming") &&
           !hero->GetComponent<Rigidbody>()->useGravity();
  }
  bool OnLand() const {
    return !swimming->isSwimming && !G::isSwmming && !hero->GetComponent<Animator>()->GetBool("isSwimming") &&
           hero->GetComponent<Rigidbody>()->useGravity();
  }

  GameObject* camera = nullptr;
  SwimmingController* swimming = nullptr;
};

TEST_F(SwimmingScenarioTest, AQuayLadderTakesHimIntoTheHarbourWhereHeSwimsAndBackOut) {
  GameObject* ladderObject = GameObject::Find("QuayLadder_1");
  ASSERT_NE(ladderObject, nullptr);
  const QuayLadder& ladder = *ladderObject->GetComponent<QuayLadder>();
  const float surface = ladder.footPoint.y, floating = surface - swimming->floatDepth;
  hero->transform()->SetPosition(ladder.landPoint + Vector3(0, 0.05f, -0.2f));
  Frames(30);
  ASSERT_TRUE(OnLand());
  const float quay = at().y;

  // Walking into the railing keeps him on the quay; a jump at the ladder takes him over it and down.
  Press({0, 0, 1});
  Frames(60);
  EXPECT_TRUE(OnLand());
  EXPECT_LT(at().z, ladder.topPoint.z) << "held by the railing";
  Script({"key up W", "key up A", "key up S", "key up D", "key down Space"});
  Frames(2);
  Script({"key up Space"});
  Frames(6 * 60);
  ASSERT_TRUE(Swims()) << "at " << at().y << " m, the surface at " << surface;
  EXPECT_NEAR(at().y, floating, 0.1f) << "head and shoulders out of the water";
  EXPECT_TRUE(hero->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Swim"));

  // Out into the harbour and back: he swims at the surface, and into the ladder's foot he climbs out.
  const Vector3 start = at();
  Press({0, 0, 1});
  float lowest = at().y, highest = at().y;
  for (int frame = 0; frame < 4 * 60; ++frame) {
    Frames(1);
    lowest = std::min(lowest, at().y), highest = std::max(highest, at().y);
  }
  Release();
  EXPECT_TRUE(Swims());
  EXPECT_GT(at().z - start.z, 6.0f) << "four seconds of swimming";
  EXPECT_GT(lowest, floating - 0.2f);
  EXPECT_LT(highest, floating + 0.2f);
  Press({0, 0, -1});
  for (int frame = 0; frame < 15 * 60 && !OnLand(); ++frame) Frames(1);
  Frames(4 * 60);
  Release();
  Frames(30);
  EXPECT_TRUE(OnLand());
  EXPECT_NEAR(at().y, quay, 0.1f) << "on the quay";
  EXPECT_LT(at().z, ladder.topPoint.z - 0.3f) << "behind the railing";
  EXPECT_FALSE(G::isGameOver);
  EXPECT_EQ(G::playerHealth, 100) << "the harbour does not drown";
}

TEST_F(SwimmingScenarioTest, ThePondIsShallowHeWadesThroughIt) {
  GameObject* pond = GameObject::Find("Pond");
  ASSERT_NE(pond, nullptr);
  const Bounds water = pond->GetComponent<BoxCollider>()->bounds();
  hero->transform()->SetPosition(Vector3(water.center.x, water.max().y + 0.5f, water.center.z));
  Frames(60);
  EXPECT_TRUE(OnLand());
  EXPECT_TRUE(G::isWalkOnWater) << "splashing feet";
  EXPECT_NEAR(at().y, water.min().y, 0.05f) << "standing on its bottom";
  EXPECT_EQ(G::playerHealth, 100);
}

TEST_F(SwimmingScenarioTest, ThePoolIsDeepWaterThatDrowns) {
  GameObject* pool = GameObject::Find("Pool");
  ASSERT_NE(pool, nullptr);
  const Bounds water = pool->GetComponent<BoxCollider>()->bounds();
  hero->transform()->SetPosition(Vector3(water.center.x, water.max().y + 0.5f, water.center.z));
  Frames(60);
  EXPECT_TRUE(Swims());
  EXPECT_NEAR(at().y, water.max().y - swimming->floatDepth, 0.3f);
  EXPECT_LT(G::playerHealth, 0) << "a second in a pool is the end";
  // The drowning is the hero's one death: the level is lost and each goal counts it once.
  EXPECT_TRUE(G::isGameOver);
  Frames(120);
  EXPECT_EQ(Data::Instance().GetAchievementProgressData(kAchievementDieByDrowning), 1);
  EXPECT_EQ(Data::Instance().GetAchievementProgressData(kAchievementDie10Time), 1);
}

}  // namespace
}  // namespace tc::test
