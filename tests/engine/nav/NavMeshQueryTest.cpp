/*
 * Builds navigation meshes from simple boxes of ground and buildings and asks them for paths,
 * rays, nearest points and outlines. The expected values follow from the layout: walls sit at
 * known coordinates and the mesh keeps the agent's radius away from them. Adding, removing or
 * hiding a source changes what the next query sees, without a build call or a frame in between.
 * The later tests turn to the build itself: steps, layers, worker counts, rejected input and a
 * world with nothing to walk on.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshBuilder.h"
#include "tests/engine/nav/NavTestWorld.h"

namespace tc::test {
namespace {

constexpr float kRadius = 0.3f;  // m, the build's agent radius

// A 60 x 60 m square of ground with a 3 x 3 grid of 12 x 12 m buildings and 8 m streets between them.
class BlockGrid : public NavWorld {
 protected:
  void SetUp() override {
    AddGround(0, 0, 60, 60);
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        // Buildings begin at 4, 24 and 44 on both axes and are 12 m long, so the streets run from
        // 16 to 24 and from 36 to 44, with a 4 m strip left around the outside.
        const float x = 4.0f + 20.0f * static_cast<float>(i), z = 4.0f + 20.0f * static_cast<float>(j);
        // The footprints are kept so that Clearance can measure against the true walls and not
        // against the mesh under test.
        blocks.push_back(AddBuilding(x, z, x + 12, z + 12));
      }
    }
  }
  // m from p to the nearest building.
  float Clearance(const Vector3& p) const {
    float nearest = kInfinity;
    for (const Footprint& f : blocks) nearest = std::min(nearest, f.Distance(p));
    return nearest;
  }
  std::vector<Footprint> blocks;
};

TEST_F(BlockGrid, APathAcrossTheGridGoesAroundTheBuildings) {
  const Vector3 from(2, 0, 2), to(58, 0, 58);
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath(from, to, kNavAllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
  // Three corners mean at least one bend between the two ends.
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_LT(Flat(path.corners.front(), from), 0.1f);
  EXPECT_LT(Flat(path.corners.back(), to), 0.1f);
  // The straight line crosses three buildings; the way round the corners is longer but not a detour.
  const float straight = Flat(from, to);
  // The straight line is 56 * sqrt(2) = 79.2 m, so the path has to be between about 80.2 and 103 m
  // long.
  EXPECT_GT(path.Length(), straight + 1.0f);
  EXPECT_LT(path.Length(), straight * 1.3f);
  float closest = kInfinity;  // m
  for (size_t i = 1; i < path.corners.size(); ++i) {
    // Points all along each leg are sampled, because a leg can cut through a building even when
    // both its corners are clear.
    for (float t = 0; t <= 1.0f; t += 0.02f) {
      const Vector3 p = glm::mix(path.corners[i - 1], path.corners[i], t);
      closest = std::min(closest, Clearance(p));
      EXPECT_NEAR(p.y, 0, 0.2f);
    }
  }
  // The walls keep the agent's radius off, less what simplifying the outline cuts off a corner.
  EXPECT_GT(closest, 0.1f);
}

TEST_F(BlockGrid, AnEndInsideABuildingIsOffTheMesh) {
  NavMeshPath path;
  // The target lies in the first building, which covers 4 to 16 on both axes. A failed query has
  // to leave an invalid, empty path, not one that stops at the wall.
  EXPECT_FALSE(NavMesh::CalculatePath(Vector3(2, 0, 2), Vector3(10, 0, 10), kNavAllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
  EXPECT_TRUE(path.corners.empty());
}

TEST_F(BlockGrid, ARayStopsAtTheFirstWallAndPassesAlongAStreet) {
  NavMeshHit hit;
  // Raycast returns true when something blocks the ray. This one runs down the middle of the
  // street at x = 20, so it returns false and the hit holds the end of the ray.
  EXPECT_FALSE(NavMesh::Raycast(Vector3(20, 0, 2), Vector3(20, 0, 58), hit, kNavAllAreas));
  EXPECT_NEAR(hit.position.z, 58, 0.1f);

  ASSERT_TRUE(NavMesh::Raycast(Vector3(1, 0, 10), Vector3(30, 0, 10), hit, kNavAllAreas));
  EXPECT_TRUE(hit.hit);
  // The wall stands at x = 4 and the mesh ends a radius before it, so the ray stops near 3.7 after
  // travelling about 2.7 m. The normal points back at where the ray came from.
  EXPECT_NEAR(hit.position.x, 4 - kRadius, 0.35f);
  EXPECT_NEAR(hit.distance, hit.position.x - 1, 0.01f);
  EXPECT_LT(hit.normal.x, -0.9f);
}

TEST_F(BlockGrid, DebugLinesOutlineTheGroundAndEveryBuilding) {
  std::vector<NavDebugLine> lines;
  NavMesh::DebugLines(lines);
  ASSERT_FALSE(lines.empty());
  float boundary = 0;
  for (const NavDebugLine& line : lines) {
    // Only boundary lines count towards the length. Lines inside the mesh are still checked for
    // clearance below.
    if (line.boundary) boundary += glm::distance(line.from, line.to);
    for (const Vector3& p : {line.from, line.to}) {
      EXPECT_GT(Clearance(p), 0.1f) << "at " << p.x << ", " << p.z;
      EXPECT_NEAR(p.y, 0, 0.2f);
    }
  }
  // The ground's edge shrunk by the radius, plus each building's edge grown by it (within a cell a side).
  const float expected = 4 * (60 - 2 * kRadius) + 9 * 4 * (12 + 2 * kRadius);
  // The sum is 4 * 59.4 + 36 * 12.6 = 691.2 m, and 2 percent of that allows about 14 m for the
  // outline following the cells.
  EXPECT_NEAR(boundary, expected, 0.02f * expected);
}

// Floors: area 0 ground for x in 0..20 and an area 2 "road" for x in 20..30, both with their top at y = 0.
class TwoAreas : public NavWorld {
 protected:
  // This is an area number, while the queries take a mask with one bit for each area. NavAreaMask
  // converts it, and the plain 1 in the tests stands for area 0 alone.
  static constexpr int kRoad = 2;
  void SetUp() override {
    AddGround(0, 0, 20, 20);
    AddGround(20, 0, 30, 20, kRoad);
  }
};

// The last two fields are read only when found is true; the other rows fill them with 0.
struct SampleCase {
  const char* name;
  Vector3 point;
  float maxDistance;  // m
  int areaMask;
  bool found;
  float expectX;  // m, where the hit lands
  int expectMask;
};

TEST_F(TwoAreas, SamplePositionHonoursTheAreaMaskAndTheDistance) {
  // From x = 25 the ground allowed by mask 1 begins 5 m away at x = 20, so a reach of 1 m finds
  // nothing and 6 m finds the edge. Height counts as distance too: a point 3 m up is out of reach
  // at 2.5 m and within it at 3.5 m.
  const SampleCase cases[] = {
      {"walkable under the point", {10, 0.5f, 10}, 1, 1, true, 10, 1},
      {"only road within reach", {25, 0, 10}, 1, 1, false, 0, 0},
      {"walkable edge within reach", {25, 0, 10}, 6, 1, true, 20, 1},
      {"road when the mask takes it", {25, 0, 10}, 1, NavAreaMask(kRoad), true, 25, NavAreaMask(kRoad)},
      {"every area", {25, 0, 10}, 1, kNavAllAreas, true, 25, NavAreaMask(kRoad)},
      {"too far above", {10, 3, 10}, 2.5f, 1, false, 0, 0},
      {"above but within reach", {10, 3, 10}, 3.5f, 1, true, 10, 1},
      {"negative distance", {10, 0, 10}, -1, 1, false, 0, 0},
  };
  for (const SampleCase& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshHit hit;
    ASSERT_EQ(NavMesh::SamplePosition(c.point, hit, c.maxDistance, c.areaMask), c.found);
    EXPECT_EQ(hit.hit, c.found);
    if (!c.found) continue;
    EXPECT_NEAR(hit.position.x, c.expectX, 0.35f);
    EXPECT_NEAR(hit.position.z, c.point.z, 0.05f);
    EXPECT_NEAR(hit.position.y, 0, 0.1f);
    // The distance is measured in three dimensions from the point asked about, not only across the
    // ground.
    EXPECT_NEAR(hit.distance, glm::distance(c.point, hit.position), 1e-3f);
    EXPECT_LE(hit.distance, c.maxDistance);
    EXPECT_EQ(hit.mask, c.expectMask);
  }
}

TEST_F(TwoAreas, APathOverWalkableOnlyStopsWhereTheRoadBegins) {
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath(Vector3(2, 0, 10), Vector3(28, 0, 10), kNavAllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
  // With mask 1 only area 0 may be used, which is enough as long as both ends lie on the ground.
  ASSERT_TRUE(NavMesh::CalculatePath(Vector3(2, 0, 10), Vector3(19, 0, 10), 1, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
  // The target end is snapped within 2 m, so a target on the road far from the ground is off the mesh.
  EXPECT_FALSE(NavMesh::CalculatePath(Vector3(2, 0, 10), Vector3(28, 0, 10), 1, path));
}

struct StepCase {
  float height;  // m
  bool walkedOnto;
};

TEST_F(NavWorld, KerbsUpToTheClimbAreSteppedOverAndTallerStepsAreWalls) {
  // The climb limit lies between 0.30 and 0.45 m. Each height gets a world of its own because the
  // loop ends by destroying everything in the scene, otherwise the slabs would pile up.
  for (const StepCase c :
       {StepCase{0.18f, true}, StepCase{0.30f, true}, StepCase{0.45f, false}, StepCase{1.0f, false}}) {
    SCOPED_TRACE(c.height);
    AddGround(0, 0, 20, 20);
    // A box is placed by its centre, so half the height puts its bottom at y = 0 and its top at
    // the height being tested.
    AddBox(Vector3(15, c.height * 0.5f, 10), Vector3(10, c.height, 20));  // a raised slab over x 10..20
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(3, 0, 10), Vector3(15, c.height, 10), kNavAllAreas, path));
    // The query succeeds for tall steps too, since the top of the slab is mesh as well. It is
    // merely not joined to the ground, so only the status tells the cases apart.
    EXPECT_EQ(path.status == NavMeshPathStatus::Complete, c.walkedOnto);
    for (GameObject* root : engine.activeScene().GetRootGameObjects()) engine.DestroyImmediate(root);
  }
}

TEST_F(NavWorld, SourcesAddedOrRemovedAfterTheBuildReshapeTheMesh) {
  AddGround(0, 0, 20, 20);
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition(Vector3(10, 0, 10), hit, 0.5f, kNavAllAreas));
  GameObject* building = AddBox(Vector3(10, 5, 10), Vector3(4, 10, 4), kNavAreaNotWalkable);
  // The box covers x and z from 8 to 12, so the nearest mesh is over 2 m away from its middle and
  // a reach of 0.5 m cannot find it.
  EXPECT_FALSE(NavMesh::SamplePosition(Vector3(10, 0, 10), hit, 0.5f, kNavAllAreas));
  building->SetActive(false);
  EXPECT_TRUE(NavMesh::SamplePosition(Vector3(10, 0, 10), hit, 0.5f, kNavAllAreas));
  // A source on a layer the settings leave out is not gathered.
  NavBuildSettings settings = NavMesh::buildSettings();
  // Bit 8 is cleared and all others stay set. The building moves to layer 8 before it is switched
  // on again, so it is active but no longer cuts a hole.
  settings.layerMask = ~(1 << 8);
  ASSERT_TRUE(NavMesh::SetBuildSettings(settings));
  building->SetLayer(8);
  building->SetActive(true);
  EXPECT_TRUE(NavMesh::SamplePosition(Vector3(10, 0, 10), hit, 0.5f, kNavAllAreas));
}

TEST_F(NavWorld, AScenePuttingItsSourcesInPlaceBuildsOnce) {
  engine.RegisterScene("street", [this](Scene&) {
    AddGround(0, 0, 20, 20);
    AddBuilding(5, 5, 10, 10);
    NavMesh::Build();
  });
  // The capture has to exist before the scene loads, or the build's log line would be missed.
  LogCapture log;
  ASSERT_TRUE(engine.LoadSceneNow("street"));
  Frames(2);
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition(Vector3(15, 0, 15), hit, 0.5f, kNavAllAreas));
  // Two sources and an explicit Build still make one build, not one for each source.
  EXPECT_EQ(log.Count("Navmesh: built"), 1);
}

TEST_F(NavWorld, TheMeshIsTheSameWhateverTheNumberOfWorkers) {
  AddGround(0, 0, 100, 100);
  for (int i = 0; i < 5; ++i)
    AddBuilding(5.0f + 19.0f * static_cast<float>(i), 30, 15.0f + 19.0f * static_cast<float>(i), 37);
  AddBox(Vector3(50, 0.1f, 70), Vector3(80, 0.2f, 6));
  NavBuildSettings settings = NavMesh::buildSettings();
  settings.tileSize = 32;  // 11 x 11 tiles
  std::vector<NavDebugLine> lines[2];
  for (int run = 0; run < 2; ++run) {
    // The number of workers is the only difference between the two runs.
    settings.buildWorkers = run == 0 ? 1 : 4;
    ASSERT_TRUE(NavMesh::SetBuildSettings(settings));
    NavMesh::DebugLines(lines[run]);
  }
  ASSERT_EQ(lines[0].size(), lines[1].size());
  // Two empty outlines would also be equal, so the mesh must first be shown to have some
  // substance.
  ASSERT_GT(lines[0].size(), 100u);
  for (size_t i = 0; i < lines[0].size(); ++i) {
    // The comparison is exact and in order: the workers may finish in any order, but neither the
    // values nor the sequence of the lines may depend on it.
    ASSERT_EQ(lines[0][i].from, lines[1][i].from) << i;
    ASSERT_EQ(lines[0][i].to, lines[1][i].to) << i;
  }
}

TEST_F(NavWorld, BadSettingsAndBadInputGiveOneErrorLineAndNoMesh) {
  AddGround(0, 0, 20, 20);
  LogCapture log;
  NavBuildSettings bad = NavMesh::buildSettings();
  bad.cellSize = 0;
  // Refused settings leave the previous ones and the mesh built from them in place.
  EXPECT_FALSE(NavMesh::SetBuildSettings(bad));
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_GT(NavMesh::buildSettings().cellSize, 0);
  EXPECT_TRUE(NavMesh::HasMesh());

  log.Clear();
  NavBuildInput broken;
  broken.AddTriangle(Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 0), kNavAreaWalkable);
  // One triangle has only vertices 0 to 2, so index 7 points outside the list. The build must give
  // up and name that index in a single error line.
  broken.triangles[2] = 7;
  EXPECT_EQ(NavMeshBuilder::Build(broken, NavBuildSettings{}), nullptr);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "vertex 7"));

  log.Clear();
  // Empty input gives no mesh either, but it is an ordinary state and not an error, so nothing is
  // logged.
  EXPECT_EQ(NavMeshBuilder::Build(NavBuildInput{}, NavBuildSettings{}), nullptr);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(NavWorld, WithNothingWalkableLoadedQueriesFindNothing) {
  AddBuilding(0, 0, 5, 5);
  NavMeshHit hit;
  NavMeshPath path;
  EXPECT_FALSE(NavMesh::HasMesh());
  // The reach of 100 m takes in the whole building, which shows that its roof does not count as
  // floor.
  EXPECT_FALSE(NavMesh::SamplePosition(Vector3(2, 10, 2), hit, 100, kNavAllAreas));
  EXPECT_FALSE(NavMesh::CalculatePath(Vector3(0, 0, 0), Vector3(1, 0, 1), kNavAllAreas, path));
  EXPECT_FALSE(NavMesh::Raycast(Vector3(0, 0, 0), Vector3(1, 0, 1), hit, kNavAllAreas));
}

}  // namespace
}  // namespace tc::test
