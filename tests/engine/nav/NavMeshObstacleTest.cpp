#include <gtest/gtest.h>

#include "engine/nav/NavMeshObstacle.h"
#include "tests/engine/nav/NavTestWorld.h"

namespace tc::test {
namespace {

// Two 10 x 20 m rooms joined by a 3 m wide corridor along x from 10 to 20; nothing else connects them.
class Corridor : public NavWorld {
 protected:
  void SetUp() override {
    AddGround(0, 0, 10, 20);
    AddGround(10, 8.5f, 20, 11.5f);
    AddGround(20, 0, 30, 20);
  }
  NavMeshPathStatus Crossing() {
    NavMeshPath path;
    if (!NavMesh::CalculatePath(Vector3(5, 0, 10), Vector3(25, 0, 10), kNavAllAreas, path)) {
      return NavMeshPathStatus::Invalid;
    }
    return path.status;
  }
  NavMeshObstacle* AddObstacle(const Vector3& at, float yaw = 0) {
    GameObject* o = GameObject::Create("obstacle");
    o->transform()->SetPosition(at);
    o->transform()->SetRotation(Quat::Euler(0, yaw, 0));
    return o->AddComponent<NavMeshObstacle>();
  }
};

TEST_F(Corridor, AnObstacleAcrossTheCorridorCutsTheWayAndLiftingItReopensIt) {
  ASSERT_EQ(Crossing(), NavMeshPathStatus::Complete);
  struct ShapeCase {
    const char* name;
    bool cylinder;
    Vector3 size;  // m; a cylinder's diameter in x, height in y
    float yaw;     // degrees
    bool blocks;
  };
  const ShapeCase cases[] = {
      {"box across", false, {1, 1, 3.2f}, 0, true},       {"thin bar across", false, {0.4f, 1, 6}, 0, true},
      {"thin bar along", false, {0.4f, 1, 6}, 90, false}, {"wide post", true, {3, 1, 3}, 0, true},
      {"slim post", true, {0.6f, 1, 0.6f}, 0, false},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshObstacle* obstacle = AddObstacle(Vector3(15, 0.5f, 10), c.yaw);
    if (c.cylinder) {
      obstacle->SetCylinder(Vector3(0, 0, 0), c.size.x * 0.5f, c.size.y);
    } else {
      obstacle->SetBox(Vector3(0, 0, 0), c.size);
    }
    EXPECT_EQ(Crossing(), c.blocks ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete);
    obstacle->SetEnabled(false);
    EXPECT_EQ(Crossing(), NavMeshPathStatus::Complete);
    obstacle->SetEnabled(true);
    EXPECT_EQ(Crossing(), c.blocks ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete);
    Destroy(obstacle->gameObject());
    Frames(1);
    EXPECT_EQ(Crossing(), NavMeshPathStatus::Complete);
  }
}

TEST_F(Corridor, AnObstacleFollowsItsObjectAndSurvivesARebuild) {
  NavMeshObstacle* obstacle = AddObstacle(Vector3(15, 0.5f, 10));
  obstacle->SetBox(Vector3(0, 0, 0), Vector3(1, 1, 3.2f));
  ASSERT_EQ(Crossing(), NavMeshPathStatus::Partial);
  obstacle->transform()->SetPosition(Vector3(5, 0.5f, 2));  // into a corner of the first room
  Frames(1);
  EXPECT_EQ(Crossing(), NavMeshPathStatus::Complete);
  obstacle->transform()->SetPosition(Vector3(12, 0.5f, 10));
  Frames(1);
  EXPECT_EQ(Crossing(), NavMeshPathStatus::Partial);
  // A new source rebuilds the mesh; the obstacle carves the new one.
  AddGround(40, 0, 45, 5);
  EXPECT_EQ(Crossing(), NavMeshPathStatus::Partial);
}

TEST_F(Corridor, AnAgentWhoseCorridorIsCutStopsShortOfTheObstacle) {
  NavMeshAgent* agent = AddAgent(Vector3(3, 0, 10));
  ASSERT_TRUE(agent->SetDestination(Vector3(27, 0, 10)));
  ASSERT_TRUE(FramesUntil([&] { return agent->hasPath(); }));
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::Complete);
  Frames(30);
  NavMeshObstacle* obstacle = AddObstacle(Vector3(16, 0.5f, 10));
  obstacle->SetBox(Vector3(0, 0, 0), Vector3(1, 1, 3.2f));
  ASSERT_TRUE(
      FramesUntil([&] { return agent->hasPath() && agent->pathStatus() == NavMeshPathStatus::Partial; }));
  // It walks up to the hole the obstacle carves (its half width and the agent radius short of it) and stops.
  ASSERT_TRUE(
      FramesUntil([&] { return agent->remainingDistance() <= 0 && glm::length(agent->velocity()) < 0.01f; }));
  EXPECT_NEAR(agent->transform()->position().x, 16 - 0.5f - 0.3f, 0.15f);
  Frames(60);
  EXPECT_NEAR(agent->transform()->position().x, 16 - 0.5f - 0.3f, 0.15f);
}

}  // namespace
}  // namespace tc::test
