// A crossroads of four roads with two light groups (north-south, east-west) and a lamp on every approach,
// the player standing at a chosen distance from it: the cycle, the lamps and the exits a car may take.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/npc/AIContoller.h"
#include "game/npc/Node.h"
#include "game/npc/TrafficLight.h"
#include "game/npc/WaysControl.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

constexpr float kGreen = 10;         // s, the junction's TrafficTime
constexpr int kNorthSouth = 0b0101;  // exits 1 and 3
constexpr int kEastWest = 0b1010;    // exits 2 and 4
const std::array<Vector3, 4> kDirections = {{{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}}};

class JunctionLightsTest : public EngineTest {
 protected:
  void SetUp() override {
    player = GameObject::Create("PlayerCamera");
    manager = GameObject::Create("AIContoller")->AddComponent<AIContoller>();
    manager->showStatus = false;
    manager->player = player->transform();
  }
  void TearDown() override { AIContoller::manager = nullptr; }

  // ways exits (1..4 around north, east, south, west), each with its leaving and arriving way point, and
  // lights on every approach when lit.
  // Build inside a DeferredActivationScope when Awake must see the links.
  void Build(int ways, bool lit, bool autoMove = false) {
    GameObject* o = GameObject::Create("Junction");
    junction = o->AddComponent<WaysControl>();
    junction->ways = ways;
    junction->TCActive = lit;
    junction->isAutoMove = autoMove;
    junction->TrafficTime = kGreen;
    junction->TrafficWays = 2;
    junction->trafficNumbers = {kNorthSouth, kEastWest, 0};
    for (int k = 0; k < ways; ++k) {
      const Vector3 dir = kDirections[static_cast<size_t>(k)];
      GameObject* exit = GameObject::Create("1");
      exit->transform()->SetPosition(dir * 12.0f);
      exits[static_cast<size_t>(k)] = exit->AddComponent<Node>();
      GameObject* approach = GameObject::Create("8");
      approach->transform()->SetPosition(dir * 12.0f + Vector3(dir.z, 0, -dir.x) * 3.0f);
      approaches[static_cast<size_t>(k)] = approach->AddComponent<Node>();
      approaches[static_cast<size_t>(k)]->nextNode = o;
      junction->approaches[static_cast<size_t>(k)] = approaches[static_cast<size_t>(k)];
      GameObject* pole = GameObject::Create("Light_" + std::to_string(k + 1));
      pole->transform()->SetPosition(dir * 14.0f);
      auto* light = pole->AddComponent<TrafficLight>();
      light->currentNode = approaches[static_cast<size_t>(k)];
      light->redLight = GameObject::Create("Red", pole->transform());
      light->yellowLight = GameObject::Create("Yellow", pole->transform());
      light->greenLight = GameObject::Create("Green", pole->transform());
      lights[static_cast<size_t>(k)] = light;
    }
    junction->way1 = exits[0] ? exits[0]->gameObject() : nullptr;
    junction->way2 = exits[1] ? exits[1]->gameObject() : nullptr;
    junction->way3 = exits[2] ? exits[2]->gameObject() : nullptr;
    junction->way4 = exits[3] ? exits[3]->gameObject() : nullptr;
  }

  // What the lamps of exit k (1..4) show: "red", "amber", "green", "dark", or the lit lamps joined by "+".
  std::string Lamps(int k) const {
    const TrafficLight* light = lights[static_cast<size_t>(k - 1)];
    std::string shown;
    const auto add = [&](const Ref<GameObject>& lamp, const char* name) {
      if (!lamp->activeSelf()) return;
      shown += shown.empty() ? name : std::string("+") + name;
    };
    add(light->redLight, "red");
    add(light->yellowLight, "amber");
    add(light->greenLight, "green");
    return shown.empty() ? "dark" : shown;
  }

  GameObject* player = nullptr;
  AIContoller* manager = nullptr;
  WaysControl* junction = nullptr;
  std::array<Node*, 4> exits{};
  std::array<Node*, 4> approaches{};
  std::array<TrafficLight*, 4> lights{};
};

TEST_F(JunctionLightsTest, GroupsTakeTurnsAtGreenWithThreeSecondsOfAmberBetween) {
  Build(4, true);
  player->transform()->SetPosition(Vector3(20, 1.6f, 0));
  struct Expect {
    float at;  // s since the start
    TrafficMode northSouth, eastWest;
    const char* lampNorth;
    const char* lampEast;
  };
  const Expect table[] = {
      {1.0f, TrafficMode::Go, TrafficMode::Stop, "green", "red"},
      {9.5f, TrafficMode::Go, TrafficMode::Stop, "green", "red"},
      {10.5f, TrafficMode::Wait, TrafficMode::Wait, "amber", "amber"},
      {12.5f, TrafficMode::Wait, TrafficMode::Wait, "amber", "amber"},
      {13.5f, TrafficMode::Stop, TrafficMode::Go, "red", "green"},
      {22.5f, TrafficMode::Stop, TrafficMode::Go, "red", "green"},
      {24.0f, TrafficMode::Wait, TrafficMode::Wait, "amber", "amber"},
      {26.5f, TrafficMode::Go, TrafficMode::Stop, "green", "red"},  // back to the first group
  };
  int frame = 0;
  for (const Expect& e : table) {
    for (; static_cast<float>(frame) / 60.0f < e.at; ++frame) {
      Frames(1);
      // Crossing roads never have green together, at any frame.
      const bool northGreen = approaches[0]->trafficMode == TrafficMode::Go;
      const bool eastGreen = approaches[1]->trafficMode == TrafficMode::Go;
      ASSERT_FALSE(northGreen && eastGreen) << "frame " << frame;
      ASSERT_EQ(approaches[0]->trafficMode, approaches[2]->trafficMode) << "frame " << frame;
      ASSERT_EQ(approaches[1]->trafficMode, approaches[3]->trafficMode) << "frame " << frame;
    }
    EXPECT_EQ(approaches[0]->trafficMode, e.northSouth) << "at " << e.at << " s";
    EXPECT_EQ(approaches[1]->trafficMode, e.eastWest) << "at " << e.at << " s";
    EXPECT_EQ(Lamps(1), e.lampNorth) << "at " << e.at << " s";
    EXPECT_EQ(Lamps(2), e.lampEast) << "at " << e.at << " s";
    EXPECT_EQ(Lamps(3), e.lampNorth) << "at " << e.at << " s";
    EXPECT_EQ(Lamps(4), e.lampEast) << "at " << e.at << " s";
  }
  for (Node* n : approaches) EXPECT_TRUE(n->trafficNode);
  for (Node* n : exits) EXPECT_EQ(n->trafficMode, TrafficMode::Go) << "the leaving lanes have no light";
}

TEST_F(JunctionLightsTest, FarFromThePlayerTheCycleStandsStillAndTheLampsGoDark) {
  struct Case {
    float distance;  // m from the junction's centre to the player
    bool autoMove;
    bool cycles;  // the first group has lost its green after 11 s
    bool lit;
  };
  const Case cases[] = {
      {150, false, true, true},
      {250, false, true, false},
      {350, false, false, false},
      {350, true, true, false},  // a junction told to run regardless
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.distance << " m, autoMove " << c.autoMove);
    Build(4, true, c.autoMove);
    player->transform()->SetPosition(Vector3(c.distance, 1.6f, 0));
    Frames(11 * 60);
    EXPECT_EQ(approaches[0]->trafficMode != TrafficMode::Go, c.cycles);
    EXPECT_EQ(Lamps(1) != "dark", c.lit) << Lamps(1);
    EXPECT_EQ(Lamps(2) != "dark", c.lit) << Lamps(2);
    // Walking up to it lights the lamps on the next frame, showing where the cycle is.
    player->transform()->SetPosition(Vector3(30, 1.6f, 0));
    Frames(1);
    EXPECT_EQ(Lamps(1), c.cycles ? "amber" : "green");
    EXPECT_EQ(Lamps(2), c.cycles ? "amber" : "red");
    junction->gameObject()->SetActive(false);
    for (TrafficLight* l : lights) l->gameObject()->SetActive(false);
  }
}

TEST_F(JunctionLightsTest, JunctionsWithoutLightsLeaveEveryApproachAtGo) {
  Build(4, false);
  player->transform()->SetPosition(Vector3(20, 1.6f, 0));
  Frames(20 * 60);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(approaches[static_cast<size_t>(k - 1)]->trafficMode, TrafficMode::Go);
    EXPECT_EQ(Lamps(k), "green");
  }
}

TEST_F(JunctionLightsTest, ACarIsNeverSentBackAlongTheRoadItCameIn) {
  Build(4, false);
  Frames(1);
  EXPECT_EQ(junction->ExitsFrom(approaches[0]), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(junction->ExitsFrom(approaches[2]), (std::vector<int>{1, 2, 4}));
  // A one-way road leaving nowhere: its exit is no choice.
  junction->way2 = nullptr;
  EXPECT_EQ(junction->ExitsFrom(approaches[3]), (std::vector<int>{1, 3}));
  // Only the way back is left: a dead end turns the car round.
  junction->way1 = nullptr;
  junction->way3 = nullptr;
  EXPECT_EQ(junction->ExitsFrom(approaches[3]), (std::vector<int>{4}));
}

TEST_F(JunctionLightsTest, NodesKnowWhenTheyArriveAtAJunctionAndExitsTakeTheirRoadsMode) {
  GameObject* lane = nullptr;
  {
    const DeferredActivationScope deferred(engine);
    Build(4, false);
    lane = GameObject::Create("7");
    lane->AddComponent<Node>()->nextNode = approaches[0]->gameObject();
  }
  EXPECT_EQ(approaches[0]->nodeState, "NextPoint");
  EXPECT_EQ(lane->GetComponent<Node>()->nodeState, "PreviousPoint");
  EXPECT_EQ(exits[0]->mode, "OnWay");   // way1Mode 0: one-way
  EXPECT_EQ(exits[3]->mode, "TwoWay");  // way4Mode 1
}

}  // namespace
}  // namespace tc::test
