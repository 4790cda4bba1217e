// The city's traffic in the real game-play scene, the hero standing at the crossroads by his start for
// five of the ten minutes of examples/timelines/junction-10min.txt (the whole run is the timeline's, with
// the dump's vehicles list): the spawner keeps the cars within the cap and its
// count true, no car leaves the road surface for below it, the cars do drive (they get somewhere), and
// none stands for 30 s or more under the traffic logic (a red light and its queue take much less).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <glm/geometric.hpp>
#include <map>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/npc/AIContoller.h"
#include "game/npc/AIVehicle.h"
#include "tests/content/scenes/GamePlaySceneTest.h"

namespace tc::test {
namespace {

// The timeline without its comment lines.
std::string Timeline(const char* path) {
  std::ifstream in(path);
  std::string line, script;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] != '#') script += line + "\n";
  }
  return script;
}

// The cars within 25 m of at, for a failure's message.
std::string CarsAround(const Vector3& at) {
  std::ostringstream out;
  for (const AIVehicle* v : Engine::Current().FindObjectsOfType<AIVehicle>()) {
    const Vector3 p = v->transform()->position();
    if (glm::distance(p, at) > 25) continue;
    const Vector3 f = v->transform()->forward();
    const auto name = [](const Ref<GameObject>& o) {
      if (!o) return std::string("-");
      const Transform* parent = o->transform()->parent();
      return (parent ? parent->gameObject()->name() + "/" : std::string()) + o->name();
    };
    out << "\n  " << v->gameObject()->name() << " status " << static_cast<int>(v->vehicleStatus) << " at ("
        << p.x << ", " << p.y << ", " << p.z << ") facing (" << f.x << ", " << f.z << ") speed "
        << v->vehicleSpeed << " from " << name(v->lastNode) << " at " << name(v->currentNode) << " to "
        << name(v->nextNode) << " pedal " << v->AIAccel << " steer " << v->AISteer << " brake " << v->AIBrake
        << " light " << v->trafficStop << " backing " << v->RearGear << " " << v->stopTimer << " clear "
        << v->hittingTimer << " rays " << v->raycastSteer;
  }
  return out.str();
}

class TrafficScenarioTest : public GamePlaySceneTest {};

TEST_F(TrafficScenarioTest, FiveMinutesAtAJunctionTrafficStaysUnderTheCapOnTheRoadAndMoving) {
  LoadGamePlay();
  const std::string script = Timeline(TC_SOURCE_ROOT "/examples/timelines/junction-10min.txt");
  ASSERT_FALSE(script.empty());
  Play(script);
  const AIContoller* manager = AIContoller::manager.Get();
  ASSERT_NE(manager, nullptr);
  std::map<const AIVehicle*, Vector3> firstSeen;
  float longestStand = 0, farthest = 0;
  int most = 0;
  for (int step = 0; step < 5 * 60 * 2; ++step) {  // every half second
    Frames(30);
    int live = 0;
    for (const AIVehicle* v : engine.FindObjectsOfType<AIVehicle>()) {
      if (v->gameObject()->name() != "AIVehicle") continue;
      ++live;
      const Vector3 p = v->transform()->position();
      ASSERT_GT(p.y, -0.5f) << "a car fell through the road at " << p.x << ", " << p.z;
      ASSERT_LT(v->stuckSeconds, 30) << "a car stands at " << p.x << ", " << p.z << CarsAround(p);
      longestStand = std::max(longestStand, v->stuckSeconds);
      const auto [it, added] = firstSeen.emplace(v, p);
      farthest = std::max(farthest, glm::distance(it->second, p));
    }
    ASSERT_LE(manager->currentVehicles, manager->maxVehicles);
    ASSERT_EQ(manager->currentVehicles, live) << "the count is the cars in the street";
    most = std::max(most, live);
  }
  std::printf("traffic: %zu cars in five minutes, at most %d at once, longest stand %.1f s\n",
              firstSeen.size(), most, longestStand);
  EXPECT_GE(most, 3) << "the streets round him have traffic";
  EXPECT_GT(farthest, 100) << "the cars drive on";
}

}  // namespace
}  // namespace tc::test
