/*
 * Walks agents through a small yard with a shed in it and checks what they report and where they
 * end up. The tests place an agent, give it a destination and let frames pass, because a first
 * path request is answered only as frames run. Position, velocity, path state and remaining
 * distance are then compared with the geometry of the yard. Several tests change something under a
 * walking agent, such as its object's position, its enabled state, the time scale or the mesh, and
 * check what it keeps and what it forgets.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "tests/engine/nav/NavTestWorld.h"

namespace tc::test {
namespace {

// A 40 x 20 m yard with a 6 x 8 m shed in the middle of its left half.
class Yard : public NavWorld {
 protected:
  void SetUp() override {
    // Both calls take the low x and z, then the high x and z. The shed covers x 7 to 13 and z 6 to
    // 14, so walks that start at x = 20 and head for higher x have open ground.
    AddGround(0, 0, 40, 20);
    AddBuilding(7, 6, 13, 14);
  }
  // An agent at from with a path to to, under way.
  NavMeshAgent* Walker(const Vector3& from, const Vector3& to) {
    NavMeshAgent* agent = AddAgent(from);
    // These are EXPECT checks because the ASSERT macros can only be used in functions that return
    // void.
    EXPECT_TRUE(agent->SetDestination(to));
    // Having a path is not enough: waiting for more than 1 m/s makes sure that the tests for
    // braking, pushing and holding start from a real walk.
    EXPECT_TRUE(FramesUntil([&] { return agent->hasPath() && glm::length(agent->velocity()) > 1; }));
    return agent;
  }
};

TEST_F(Yard, RemainingDistanceIsInfiniteUntilThePathIsKnown) {
  NavMeshAgent* agent = AddAgent(Vector3(2, 0, 10));
  EXPECT_TRUE(std::isinf(agent->remainingDistance()));
  EXPECT_FALSE(agent->hasPath());
  EXPECT_FALSE(agent->pathPending());

  ASSERT_TRUE(agent->SetDestination(Vector3(30, 0, 10)));
  // The request is only queued at this point. The distance stays infinite meanwhile, so a caller
  // who compares it with the stopping distance does not take a waiting agent for one that has
  // arrived.
  EXPECT_TRUE(agent->pathPending());
  EXPECT_FALSE(agent->hasPath());
  EXPECT_TRUE(std::isinf(agent->remainingDistance()));
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::Invalid);

  ASSERT_TRUE(FramesUntil([&] { return !agent->pathPending(); }, 30));
  EXPECT_TRUE(agent->hasPath());
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::Complete);
  // Around the shed, so longer than the 28 m straight line.
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath(agent->transform()->position(), Vector3(30, 0, 10), kNavAllAreas, path));
  // Round the shed's corners at (7, 6) and (13, 6) the way is about 6.4 + 6 + 17.5 = 29.9 m,
  // before the agent's radius is kept off the walls.
  EXPECT_GT(path.Length(), 28.2f);
  EXPECT_NEAR(agent->remainingDistance(), path.Length(), 0.3f);
}

TEST_F(Yard, AnAgentArrivesWithinItsStoppingDistanceAndStops) {
  for (float stopping : {0.0f, 1.5f, 4.0f}) {
    SCOPED_TRACE(stopping);
    NavMeshAgent* agent = AddAgent(Vector3(20, 0, 4));
    agent->SetStoppingDistance(stopping);
    ASSERT_TRUE(agent->SetDestination(Vector3(36, 0, 16)));
    ASSERT_TRUE(FramesUntil([&] {
      // The three conditions belong together: the distance means something only with a path, and
      // an agent can be within the stopping distance while it is still braking.
      return agent->hasPath() && agent->remainingDistance() <= agent->stoppingDistance() &&
             glm::length(agent->velocity()) < 0.01f;
    }));
    const Vector3 halted = agent->transform()->position();
    const float left = glm::distance(halted, agent->destination());
    EXPECT_LE(left, stopping + NavMeshAgent::kArrivalTolerance);
    // The lower bound shows that the agent halts at the stopping distance and does not walk on to
    // the destination. It says nothing for a stopping distance of 0.
    EXPECT_GE(left, stopping - 0.3f);
    Frames(60);
    EXPECT_LT(glm::distance(agent->transform()->position(), halted), 0.01f);
    // Arriving does not clear the path, so hasPath alone cannot tell a caller that the walk is
    // over.
    EXPECT_TRUE(agent->hasPath());
    Destroy(agent->gameObject());
    // The frame lets the destroyed agent go before the next one is placed on the same spot.
    Frames(1);
  }
}

TEST_F(Yard, ResetPathLetsTheAgentGoAndItBrakesToAHalt) {
  NavMeshAgent* agent = Walker(Vector3(20, 0, 4), Vector3(38, 0, 4));
  agent->ResetPath();
  EXPECT_FALSE(agent->hasPath());
  EXPECT_FALSE(agent->pathPending());
  EXPECT_TRUE(std::isinf(agent->remainingDistance()));
  const Vector3 released = agent->transform()->position();
  // Ninety frames are 1.5 s, and braking from 3.5 m/s at 8 m/s² takes about 0.44 s.
  Frames(90);
  EXPECT_LT(glm::length(agent->velocity()), 0.01f);
  // v² / 2a at 3.5 m/s and 8 m/s², and a little for the crowd's own smoothing.
  EXPECT_LT(glm::distance(agent->transform()->position(), released), 1.2f);
}

TEST_F(Yard, WarpPlacesOnTheMeshAndRefusesPointsFarOffIt) {
  struct WarpCase {
    const char* name;
    Vector3 to;
    bool placed;
  };
  const WarpCase cases[] = {
      {"on the ground", {30, 0.5f, 15}, true},        {"just off the ground's edge", {40.5f, 0, 10}, true},
      {"high above the ground", {30, 20, 15}, false}, {"inside the shed", {10, 0, 10}, false},
      {"far outside the yard", {80, 0, 10}, false},
  };
  // Each case warps an agent that is already walking. A warp that succeeds drops the path, while a
  // refused one must leave both position and path as they were.
  for (const WarpCase& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshAgent* agent = Walker(Vector3(20, 0, 4), Vector3(38, 0, 4));
    const Vector3 before = agent->transform()->position();
    ASSERT_EQ(agent->Warp(c.to), c.placed);
    EXPECT_TRUE(agent->isOnNavMesh());
    if (c.placed) {
      // The agent may land a little away from the point asked for: x = 40.5 lies outside the
      // ground and is brought back onto the mesh.
      EXPECT_LT(Flat(agent->transform()->position(), c.to), 1.0f);
      EXPECT_NEAR(agent->transform()->position().y, 0, 0.1f);
      EXPECT_FALSE(agent->hasPath());
      // A few more frames show that the agent stays there and is not pulled back to where it
      // walked before.
      Frames(10);
      EXPECT_LT(Flat(agent->transform()->position(), c.to), 1.0f);
    } else {
      EXPECT_EQ(agent->transform()->position(), before);
      EXPECT_TRUE(agent->hasPath());
    }
    Destroy(agent->gameObject());
    Frames(1);
  }
}

TEST_F(Yard, WithoutUpdatePositionTheAgentSteersAndFollowsItsObject) {
  NavMeshAgent* agent = AddAgent(Vector3(4, 0, 10));
  // From here on the agent only computes the velocity it wants, and moving the object is left to
  // the caller.
  agent->SetUpdatePosition(false);
  ASSERT_TRUE(agent->SetDestination(Vector3(16, 0, 10)));
  const Vector3 start = agent->transform()->position();
  Frames(30);
  EXPECT_EQ(agent->transform()->position(), start);
  // The shed is in the way: the wish points at the first corner of the path, not at the target.
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath(start, Vector3(16, 0, 10), kNavAllAreas, path));
  ASSERT_GE(path.corners.size(), 3u);
  const Vector3 along = glm::normalize(path.corners[1] - path.corners[0]);
  const Vector3 wish = agent->desiredVelocity();
  EXPECT_GT(glm::length(wish), agent->speed() * 0.8f);
  EXPECT_GT(glm::dot(glm::normalize(wish), along), 0.9f);
  // The way to the shed's corner runs about 5 m in x and 4 m in z, which gives 5 / 6.4 = 0.78
  // along x. A wish aimed straight at the target would give nearly 1.
  EXPECT_LT(glm::dot(glm::normalize(wish), Vector3(1, 0, 0)), 0.85f);

  // A motor moves the object: the agent takes up where the object is.
  const Vector3 moved = start + glm::normalize(Vector3(wish.x, 0, wish.z)) * 2.0f;
  agent->transform()->SetPosition(moved);
  Frames(1);
  EXPECT_EQ(agent->transform()->position(), moved);
  EXPECT_LT(Flat(agent->nextPosition(), moved), 0.2f);
}

TEST_F(Yard, AnObjectMovedByOthersIsWhereTheAgentWalksOnFrom) {
  NavMeshAgent* agent = Walker(Vector3(20, 0, 4), Vector3(38, 0, 4));
  // Pushed sideways by something else: the agent does not snap back to where it was.
  const Vector3 pushed = agent->transform()->position() + Vector3(0, 0, 3);
  agent->transform()->SetPosition(pushed);
  Frames(1);
  EXPECT_LT(Flat(agent->transform()->position(), pushed), 0.2f);
  // The destination outlives the push: the agent finds its way from the new place without being
  // asked again.
  ASSERT_TRUE(FramesUntil([&] { return agent->remainingDistance() <= agent->stoppingDistance(); }));
  EXPECT_LT(Flat(agent->transform()->position(), Vector3(38, 0, 4)), 0.1f);
}

TEST_F(Yard, AChasedDestinationKeepsThePathKnownWhileItMoves) {
  NavMeshAgent* chaser = Walker(Vector3(20, 0, 4), Vector3(30, 0, 10));
  // The quarry runs along z at 5 m/s and the chaser re-aims ten times a second.
  Vector3 quarry(30, 0, 10);
  // Twelve moves of 0.5 m take the quarry from z = 10 to z = 16, still on the ground, and six
  // frames between them are a tenth of a second.
  for (int tick = 0; tick < 12; ++tick) {
    quarry.z += 0.5f;
    ASSERT_TRUE(chaser->SetDestination(quarry));
    // Unlike a first request, re-aiming a walking agent leaves no gap without a path. The distance
    // already refers to the new destination in the same frame, and it equals the straight line
    // because nothing stands between the two.
    EXPECT_FALSE(chaser->pathPending());
    EXPECT_TRUE(chaser->hasPath());
    EXPECT_NEAR(chaser->remainingDistance(), glm::distance(chaser->transform()->position(), quarry), 0.3f);
    Frames(6);
  }
  const Vector3 toQuarry = glm::normalize(quarry - chaser->transform()->position());
  EXPECT_GT(glm::dot(glm::normalize(chaser->velocity()), toQuarry), 0.9f);
}

TEST_F(Yard, UpdateRotationTurnsTheObjectTowardItsWayAtTheAngularSpeed) {
  NavMeshAgent* agent = AddAgent(Vector3(20, 0, 10));
  agent->SetAngularSpeed(90);
  ASSERT_TRUE(agent->SetDestination(Vector3(38, 0, 10)));  // along +X: a quarter turn from +Z
  Frames(30);                                              // half a second: at most 45 degrees
  const Vector3 facing = agent->transform()->forward();
  // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN, hence
  // the clamp.
  const float turned = std::acos(std::clamp(glm::dot(facing, Vector3(0, 0, 1)), -1.0f, 1.0f)) * kRad2Deg;
  EXPECT_GT(turned, 30);
  EXPECT_LE(turned, 45.5f);
  EXPECT_GT(facing.x, 0);
  // After 1.5 s the agent could have turned 135 degrees, so the quarter turn has to be complete.
  Frames(60);
  EXPECT_GT(agent->transform()->forward().x, 0.99f);
}

TEST_F(Yard, AnAgentDoesNotMoveWhileDisabledOrWhileTimeStands) {
  // Each case pairs a way to hold the agent with the way to undo it. The undo matters beyond its
  // own case, as the time scale is global and would stay at 0 for whatever runs next.
  struct Hold {
    const char* name;
    std::function<void(NavMeshAgent&)> hold;
    std::function<void(NavMeshAgent&)> release;
  };
  const Hold holds[] = {
      {"disabled", [](NavMeshAgent& a) { a.SetEnabled(false); }, [](NavMeshAgent& a) { a.SetEnabled(true); }},
      {"time scale 0", [](NavMeshAgent&) { Time::SetTimeScale(0); },
       [](NavMeshAgent&) { Time::SetTimeScale(1); }},
  };
  for (const Hold& h : holds) {
    SCOPED_TRACE(h.name);
    NavMeshAgent* agent = Walker(Vector3(20, 0, 4), Vector3(38, 0, 4));
    h.hold(*agent);
    const Vector3 held = agent->transform()->position();
    Frames(60);
    // This check does not end the test on failure, so the release below still runs.
    EXPECT_EQ(agent->transform()->position(), held);
    h.release(*agent);
    Destroy(agent->gameObject());
    Frames(1);
  }
}

TEST_F(Yard, AReEnabledAgentHasForgottenItsPathAndAStoppedOneKeepsIt) {
  NavMeshAgent* agent = Walker(Vector3(20, 0, 4), Vector3(38, 0, 4));
  // Stopping brakes the agent but keeps the path, so it walks on once released. Disabling, further
  // down, throws the path away even though no frame passes before the agent is enabled again.
  agent->SetStopped(true);
  Frames(60);
  EXPECT_LT(glm::length(agent->velocity()), 0.01f);
  EXPECT_TRUE(agent->hasPath());
  agent->SetStopped(false);
  Frames(30);
  EXPECT_GT(glm::length(agent->velocity()), 1);

  agent->SetEnabled(false);
  agent->SetEnabled(true);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->hasPath());
  EXPECT_TRUE(std::isinf(agent->remainingDistance()));
}

TEST_F(Yard, ACopyOfAWalkingAgentIsANewAgentWithoutAPath) {
  NavMeshAgent* agent = Walker(Vector3(20, 0, 4), Vector3(38, 0, 4));
  agent->SetSpeed(2);
  GameObject* copy = Instantiate(agent->gameObject(), Vector3(20, 0, 16), Quat::Identity());
  auto* twin = copy->GetComponent<NavMeshAgent>();
  ASSERT_NE(twin, nullptr);
  // The copy takes over settings such as the speed but not the walk. Sixty frames later it still
  // stands where it was placed, while the original has gone on.
  EXPECT_EQ(twin->speed(), 2);
  EXPECT_TRUE(twin->isOnNavMesh());
  EXPECT_FALSE(twin->hasPath());
  Frames(60);
  EXPECT_LT(Flat(twin->transform()->position(), Vector3(20, 0, 16)), 0.01f);
  EXPECT_TRUE(agent->hasPath());
  EXPECT_GT(agent->transform()->position().x, 21);
}

TEST_F(Yard, AnAgentOffTheMeshRefusesDestinationsUntilItIsPutOnIt) {
  NavMeshAgent* agent = AddAgent(Vector3(10, 0, 10));  // inside the shed
  Frames(1);
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->SetDestination(Vector3(30, 0, 10)));
  // Moving the object onto the ground is enough: within a frame the agent finds the mesh and
  // accepts destinations.
  agent->transform()->SetPosition(Vector3(30, 0, 4));
  Frames(1);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_TRUE(agent->SetDestination(Vector3(30, 0, 10)));
  // Even from the mesh a destination is refused when no mesh lies near it, be it inside the shed
  // or 30 m up in the air.
  EXPECT_FALSE(agent->SetDestination(Vector3(10, 0, 10)));
  EXPECT_FALSE(agent->SetDestination(Vector3(30, 30, 10)));
}

TEST_F(Yard, AgentsKeepTheirWayWhenTheCrowdGrowsAndTheMeshIsRebuilt) {
  NavMeshAgent* agent = Walker(Vector3(20, 0, 4), Vector3(38, 0, 16));
  // More agents than the crowd first holds join it while it walks...
  std::vector<NavMeshAgent*> crowd;
  // The crowd stands in 6 rows of 25, at x 1 to 25 and z 17 to 19, clear of both the shed and the
  // walker's way.
  for (int i = 0; i < 150; ++i) {
    crowd.push_back(
        AddAgent(Vector3(1.0f + static_cast<float>(i % 25), 0, 17.0f + static_cast<float>(i / 25) * 0.4f)));
    ASSERT_TRUE(crowd.back()->isOnNavMesh()) << i;
  }
  // Growing the crowd may make the agent ask for its path again, so a pending path is accepted
  // here, but a lost one is not.
  EXPECT_TRUE(agent->hasPath() || agent->pathPending());
  // ...and a new building elsewhere rebuilds the mesh under all of them.
  AddBuilding(30, 8, 32, 12);
  // The straight line from (20, 4) to (38, 16) passes x = 30 at about z = 10.7, which the new
  // building covers, so the agent has to find another way on the rebuilt mesh.
  Frames(1);
  for (NavMeshAgent* a : crowd) ASSERT_TRUE(a->isOnNavMesh());
  ASSERT_TRUE(FramesUntil([&] { return agent->hasPath() && agent->remainingDistance() <= 0; }));
  EXPECT_LT(Flat(agent->transform()->position(), Vector3(38, 0, 16)), 0.1f);
}

}  // namespace
}  // namespace tc::test
