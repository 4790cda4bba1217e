// The road graph of the generated city, as traffic will walk it: every way point leads on and can be
// reached, junctions offer the lanes the way points lead on to, never the way back unless it is all there
// is, and the light groups never give green to crossing roads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <set>
#include <vector>

#include "content/city/CityBuilder.h"
#include "content/city/CityGenerator.h"
#include "engine/core/Transform.h"
#include "game/npc/Node.h"
#include "game/npc/WaysControl.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

// The shipped city with the game's seed and another one.
class CityTrafficGraphTest : public EngineTest, public testing::WithParamInterface<uint32_t> {
 protected:
  void SetUp() override {
    city = CityBuilder::Build(
        std::make_shared<const CityLayout>(CityGenerator::Generate(*CityParams::Load(), GetParam())));
    Frames(1);
    nodes = engine.FindObjectsOfType<Node>();
    junctions = engine.FindObjectsOfType<WaysControl>();
  }

  // How many nodes a walk from start reaches along next (or previous) links.
  static size_t Reached(Node* start, bool forward) {
    std::set<Node*> seen{start};
    std::vector<Node*> open{start};
    while (!open.empty()) {
      Node* n = open.back();
      open.pop_back();
      for (const Ref<Node>& m : forward ? n->nextNodes : n->previousNodes) {
        if (m && seen.insert(m.Get()).second) open.push_back(m.Get());
      }
    }
    return seen.size();
  }

  CityObjects city;
  std::vector<Node*> nodes;
  std::vector<WaysControl*> junctions;
};

TEST_P(CityTrafficGraphTest, EveryWayPointLeadsOnAndEveryOneCanBeReachedFromAnyOther) {
  ASSERT_EQ(nodes.size(), city.wayPoints.size());
  for (Node* n : nodes) {
    ASSERT_TRUE(n->previousNode && n->nextNode) << n->parentPath << "/" << n->gameObject()->name();
    ASSERT_FALSE(n->nextNodes.empty()) << n->parentPath << "/" << n->gameObject()->name() << " is a dead end";
    for (const Ref<Node>& m : n->nextNodes) ASSERT_TRUE(m);
    EXPECT_EQ(n->nodeState, n->lastNode ? "NextPoint" : "PreviousPoint");
  }
  // Strongly connected: from one node every node forward, and every node back.
  EXPECT_EQ(Reached(nodes.front(), true), nodes.size());
  EXPECT_EQ(Reached(nodes.front(), false), nodes.size());
}

TEST_P(CityTrafficGraphTest, JunctionExitsAreTheLanesTheApproachLeadsOnToAndNeverTheWayBack) {
  int turnarounds = 0;
  for (WaysControl* j : junctions) {
    for (int k = 1; k <= j->ways; ++k) {
      const Node* approach = j->approaches[static_cast<size_t>(k - 1)].Get();
      if (!approach) continue;  // a one-way road leaving only
      EXPECT_EQ(approach->nextNode.Get(), j->gameObject());
      const std::vector<int> open = j->ExitsFrom(approach);
      ASSERT_FALSE(open.empty()) << j->gameObject()->name() << " from exit " << k;
      std::set<const Node*> offered, linked;
      for (int e : open) {
        offered.insert(j->waysConnected[static_cast<size_t>(e - 1)].Get());
        EXPECT_EQ(j->waysConnected[static_cast<size_t>(e - 1)]->previousNode.Get(), j->gameObject());
      }
      for (const Ref<Node>& m : approach->nextNodes) linked.insert(m.Get());
      EXPECT_EQ(offered, linked) << j->gameObject()->name() << " from exit " << k;
      if (std::find(open.begin(), open.end(), k) != open.end()) {
        EXPECT_EQ(open.size(), 1u) << j->gameObject()->name() << " offers the way back beside others";
        ++turnarounds;
        EXPECT_EQ(j->ways, 1) << j->gameObject()->name() << " turns cars round with other roads open";
      }
    }
  }
  // The one turnaround is the pier's end, out over the harbour at the city's edge: a road of its own.
  EXPECT_EQ(turnarounds, 1);
}

TEST_P(CityTrafficGraphTest, LightGroupsSplitCrossingRoadsAndCoverEveryLitApproach) {
  int lit = 0;
  for (WaysControl* j : junctions) {
    if (!j->TCActive) continue;
    ++lit;
    const Vector3 at = j->transform()->position();
    std::vector<std::vector<Vector3>> groups(static_cast<size_t>(j->TrafficWays));
    std::set<int> covered;
    for (size_t g = 0; g < groups.size(); ++g) {
      for (int k = 1; k <= j->ways; ++k) {
        if ((j->trafficNumbers[g] & (1 << (k - 1))) == 0) continue;
        EXPECT_TRUE(covered.insert(k).second)
            << "exit " << k << " of " << j->gameObject()->name() << " in two groups";
        if (const Node* a = j->approaches[static_cast<size_t>(k - 1)].Get())
          groups[g].push_back(glm::normalize(a->transform()->position() - at));
      }
    }
    for (int k = 1; k <= j->ways; ++k) {
      if (!j->approaches[static_cast<size_t>(k - 1)]) continue;
      EXPECT_TRUE(covered.count(k)) << "exit " << k << " of " << j->gameObject()->name() << " has no light";
    }
    for (const auto& group : groups) {
      for (const Vector3& a : group) {
        for (const Vector3& b : group) {
          EXPECT_GT(std::abs(glm::dot(a, b)), 0.9f)
              << j->gameObject()->name() << ": crossing roads share a green";
        }
      }
    }
  }
  EXPECT_GT(lit, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, CityTrafficGraphTest, testing::Values(3u, 20261223u));

}  // namespace
}  // namespace tc::test
