// The city's junction lights in the real game-play scene, the hero standing at his start: the junctions
// near him cycle and their lamps show it, the far ones stand still and are dark.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <map>

#include "engine/core/Transform.h"
#include "game/npc/AIContoller.h"
#include "game/npc/Node.h"
#include "game/npc/TrafficLight.h"
#include "game/npc/WaysControl.h"
#include "tests/content/scenes/GamePlaySceneTest.h"

namespace tc::test {
namespace {

class JunctionLightsScenarioTest : public GamePlaySceneTest {
 protected:
  // Straight-line distance, height included, to the player that the manager holds. Manager and
  // player must exist, which the test asserts before its first use.
  static float FromPlayer(const Component* c) {
    return glm::distance(c->transform()->position(), AIContoller::manager->player->position());
  }
};

TEST_F(JunctionLightsScenarioTest, NearJunctionsCycleAndShowItFarOnesStandStillInTheDark) {
  LoadGamePlay();
  ASSERT_TRUE(AIContoller::manager && AIContoller::manager->player);
  const auto junctions = engine.FindObjectsOfType<WaysControl>();
  // The timers as they stand after the hero has settled; the last loop compares against them to
  // tell which junctions have moved.
  std::map<const WaysControl*, float> timers;
  for (const WaysControl* j : junctions) timers[j] = j->TrafficTimer;
  int cycling = 0, still = 0, lit = 0, dark = 0;
  // Sixteen simulated seconds, with the lamps compared once a second, so that junctions are seen
  // in more than one state.
  for (int second = 0; second < 16; ++second) {
    Frames(60);
    for (const TrafficLight* light : engine.FindObjectsOfType<TrafficLight>()) {
      const bool red = light->redLight->activeSelf(), amber = light->yellowLight->activeSelf(),
                 green = light->greenLight->activeSelf();
      if (FromPlayer(light) > TrafficLight::kLampRange) {
        ASSERT_FALSE(red || amber || green)
            << light->gameObject()->name() << " lit " << FromPlayer(light) << " m away";
        // A dark lamp says nothing about its node's mode, so a far light is counted and the
        // comparison below is skipped.
        ++dark;
        continue;
      }
      ++lit;
      const TrafficMode mode = light->currentNode->trafficMode;
      // Comparing for equality checks the unlit lamps too: in Stop, red must be on while amber and
      // green must be off.
      ASSERT_EQ(red, mode == TrafficMode::Stop);
      ASSERT_EQ(amber, mode == TrafficMode::Wait);
      ASSERT_EQ(green, mode == TrafficMode::Go);
    }
  }
  for (const WaysControl* j : junctions) {
    if (!j->TCActive) continue;
    // A timer could be back at its first value when it is read, so a changed phase number counts
    // as movement as well. A junction at rest is expected to still be at number 1.
    const bool moved = j->TrafficTimer != timers[j] || j->TrafficNumber != 1;
    if (FromPlayer(j) > WaysControl::kCycleRange) {
      EXPECT_FALSE(moved) << j->gameObject()->name() << " cycles " << FromPlayer(j) << " m away";
      ++still;
    } else {
      EXPECT_TRUE(moved) << j->gameObject()->name() << " stands still " << FromPlayer(j) << " m away";
      ++cycling;
    }
  }
  // Guards against a test that passes without checking anything: with no junction out of range,
  // for example, the far branch would never run.
  EXPECT_GT(cycling, 0);
  EXPECT_GT(still, 0);
  EXPECT_GT(lit, 0);
  EXPECT_GT(dark, 0);
}

}  // namespace
}  // namespace tc::test
