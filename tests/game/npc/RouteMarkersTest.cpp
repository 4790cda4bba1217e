// Race markers get their way points by position in the two lists, and lists of different lengths pair up
// only as far as both go, so a marker list one short is never read past its end. A route marker is not
// drawn in play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/npc/NodeAssigneHandler.h"
#include "game/npc/NodeCounter.h"
#include "game/npc/Waypoint.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

TEST(RouteMarkersTest, MarkersPairWithWayPointsAsFarAsBothListsGo) {
  struct Case {
    int nodes, counters;
  };
  for (const Case c : {Case{3, 3}, Case{3, 2}, Case{2, 3}, Case{0, 2}}) {
    SCOPED_TRACE(std::to_string(c.nodes) + " way points, " + std::to_string(c.counters) + " markers");
    Engine engine;
    auto* handler = GameObject::Create("Route")->AddComponent<NodeAssigneHandler>();
    std::vector<NodeCounter*> counters;
    for (int i = 0; i < c.nodes; ++i) handler->nodes.emplace_back(GameObject::Create("Node"));
    for (int i = 0; i < c.counters; ++i) {
      counters.push_back(GameObject::Create("Marker")->AddComponent<NodeCounter>());
      handler->nodeCounters.emplace_back(counters.back());
    }
    engine.Frame(1.0f / 60);
    for (int i = 0; i < c.counters; ++i) {
      EXPECT_EQ(counters[static_cast<size_t>(i)]->node.Get(),
                i < c.nodes ? handler->nodes[static_cast<size_t>(i)].Get() : nullptr);
    }
  }
}

TEST(RouteMarkersTest, AWaypointIsNotDrawnInPlay) {
  Engine engine;
  GameObject* marker = GameObject::Create("Waypoint");
  auto* shape = marker->AddComponent<MeshRenderer>();
  marker->AddComponent<Waypoint>();
  EXPECT_TRUE(shape->enabled());
  engine.Frame(1.0f / 60);
  EXPECT_FALSE(shape->enabled());
}

}  // namespace
}  // namespace tc::test
