// The exit a traffic car takes at a junction: a random one of the junction's exits, never the one back
// along the road it came in on; exits whose way point is named "1" are driven towards each node's
// nextNode, those named "2" and above towards previousNode; a junction of one exit keeps the car's
// target, and a dead end (where the way back is the only way) turns the car round rather than leaving it
// circling the junction.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/npc/AIVehicle.h"
#include "game/npc/Node.h"
#include "game/npc/WaysControl.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

const std::array<Vector3, 4> kDirections = {{{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}}};

class JunctionChoiceTest : public EngineTest {
 protected:
  // A junction of ways exits around north, east, south, west, with exit way points named by names and,
  // when withApproaches, the arriving way point of every road.
  void Build(int ways, const std::array<const char*, 4>& names, bool withApproaches) {
    GameObject* o = GameObject::Create("Junction");
    junction = o->AddComponent<WaysControl>();
    junction->ways = ways;
    for (int k = 0; k < ways; ++k) {
      const Vector3 dir = kDirections[static_cast<size_t>(k)];
      GameObject* exit = GameObject::Create(names[static_cast<size_t>(k)]);
      exit->transform()->SetPosition(dir * 12.0f);
      auto* node = exit->AddComponent<Node>();
      node->nodeState = "PreviousPoint";
      node->widthDistance = 2;
      exits[static_cast<size_t>(k)] = exit;
      if (withApproaches) {
        GameObject* in = GameObject::Create("6");
        in->transform()->SetPosition(dir * 12.0f + Vector3(dir.z, 0, -dir.x) * 3.0f);
        auto* arriving = in->AddComponent<Node>();
        arriving->nextNode = o;
        arriving->widthDistance = 2;
        approaches[static_cast<size_t>(k)] = in;
        junction->approaches[static_cast<size_t>(k)] = arriving;
      }
    }
    junction->way1 = exits[0];
    junction->way2 = exits[1];
    junction->way3 = exits[2];
    junction->way4 = exits[3];
    car = GameObject::Create("Car")->AddComponent<AIVehicle>();
    car->vehicleStatus = VehicleStatus::AI;
    car->currentNode = o;
  }

  // The exit (1..4) of the way point, 0 for none.
  int ExitOf(const GameObject* o) const {
    for (int k = 0; k < 4; ++k) {
      if (exits[static_cast<size_t>(k)] && exits[static_cast<size_t>(k)].Get() == o) return k + 1;
    }
    return 0;
  }

  WaysControl* junction = nullptr;
  std::array<Ref<GameObject>, 4> exits;
  std::array<Ref<GameObject>, 4> approaches;
  AIVehicle* car = nullptr;
};

TEST_F(JunctionChoiceTest, EveryExitButTheWayBackIsTakenAndItsNameSetsTheDirection) {
  const struct {
    const char* name;
    bool withApproaches;  // the city's: one way point arriving and one leaving per road
  } cases[] = {{"a way point per road and direction", true}, {"one way point per road", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Build(4, {"1", "2", "1", "3"}, c.withApproaches);
    // In from the south road.
    car->lastNode = c.withApproaches ? approaches[2] : exits[2];
    std::set<int> taken;
    for (int i = 0; i < 300; ++i) {
      car->wayMove = WayMove::Center;
      GameObject* chosen = car->RandomWay(junction->gameObject(), junction->ways);
      const int exit = ExitOf(chosen);
      ASSERT_NE(exit, 0) << "an exit of the junction";
      ASSERT_NE(exit, 3) << "never back the way it came";
      ASSERT_EQ(car->randomWays, exit);
      const std::string& name = chosen->name();
      ASSERT_EQ(car->wayMove, name == "1" ? WayMove::Right : WayMove::Left) << "exit named " << name;
      ASSERT_EQ(car->myStatue, "PreviousPoint") << "the exit way point's state";
      taken.insert(exit);
    }
    EXPECT_EQ(taken, (std::set<int>{1, 2, 4})) << "every other exit is taken now and then";
  }
}

TEST_F(JunctionChoiceTest, OneExitKeepsTheTargetAndADeadEndTurnsTheCarRound) {
  Build(1, {"1", "1", "1", "1"}, true);
  GameObject* target = GameObject::Create("5");
  car->lastNode = approaches[0];
  EXPECT_EQ(car->RandomWay(target, 1), target) << "a way point in hand stays the target";
  EXPECT_EQ(car->randomWays, 1);
  EXPECT_EQ(car->RandomWay(junction->gameObject(), 1), exits[0].Get())
      << "aiming at the dead end itself, the car takes the way back";
}

}  // namespace
}  // namespace tc::test
