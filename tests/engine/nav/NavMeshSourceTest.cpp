#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/nav/NavTestWorld.h"

namespace tc::test {
namespace {

struct SlopeCase {
  const char* name;
  float tilt;    // degrees about the world's x axis
  bool asMesh;   // a two-triangle quad, else a thin box
  bool woundUp;  // the quad's front faces look up
  bool walkable;
};

// A 10 x 10 m surface tilted about x, sampled at its middle: walkable up to the 45 degree slope limit, and
// only on faces that look up.
TEST_F(NavWorld, SourcesAreWalkableUpToTheSlopeLimitOnTheirUpperFaces) {
  const SlopeCase cases[] = {
      {"flat quad", 0, true, true, true},
      {"quad at 30 degrees", 30, true, true, true},
      {"quad at 55 degrees", 55, true, true, false},
      {"quad facing down", 0, true, false, false},
      {"box tilted 30 degrees", 30, false, true, true},
      {"box tilted 55 degrees", 55, false, true, false},
  };
  for (const SlopeCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* o = GameObject::Create("surface");
    o->transform()->SetPosition(Vector3(5, 2, 5));
    o->transform()->SetRotation(Quat::Euler(c.tilt, 0, 0));
    auto* source = o->AddComponent<NavMeshSource>();
    if (c.asMesh) {
      // Going round the corners in this order is clockwise seen from above (x right, z up the page).
      std::vector<Vector3> corners = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
      std::vector<int> up = {0, 1, 2, 0, 2, 3};
      std::vector<int> down = {0, 2, 1, 0, 3, 2};
      source->SetMesh(corners, c.woundUp ? up : down);
    } else {
      source->SetBox(Vector3(0, 0, 0), Vector3(10, 0.2f, 10));
    }
    NavMeshHit hit;
    const Vector3 middle = o->transform()->TransformPoint(Vector3(0, c.asMesh ? 0 : 0.1f, 0));
    EXPECT_EQ(NavMesh::SamplePosition(middle, hit, 0.3f, kNavAllAreas), c.walkable);
    engine.DestroyImmediate(o);
  }
}

TEST_F(NavWorld, ABridgeAndTheStreetUnderItAreBothWalkable) {
  AddGround(0, 0, 30, 10);
  AddBox(Vector3(15, 5, 5), Vector3(6, 0.4f, 10));  // deck from y 4.8 to 5.2 across the whole street
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition(Vector3(15, 0.2f, 5), hit, 1, kNavAllAreas));
  EXPECT_NEAR(hit.position.y, 0, 0.1f);
  ASSERT_TRUE(NavMesh::SamplePosition(Vector3(15, 5.5f, 5), hit, 1, kNavAllAreas));
  EXPECT_NEAR(hit.position.y, 5.2f, 0.1f);
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath(Vector3(2, 0, 5), Vector3(28, 0, 5), kNavAllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
  for (const Vector3& corner : path.corners) EXPECT_LT(corner.y, 1);
}

TEST_F(NavWorld, AMeshSourceWithBrokenIndicesIsLeftOutWithAWarning) {
  AddGround(0, 0, 10, 10);
  GameObject* o = GameObject::Create("broken");
  o->AddComponent<NavMeshSource>()->SetMesh({{0, 1, 0}, {0, 1, 1}, {1, 1, 0}}, {0, 1, 5});
  LogCapture log;
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition(Vector3(5, 0, 5), hit, 0.5f, kNavAllAreas));
  EXPECT_EQ(log.Count("index 5"), 1);
}

}  // namespace
}  // namespace tc::test
