/*
 * Places colliders at known distances and checks what rays and overlap spheres report: which
 * collider, in what order, how far away, and through which layer masks. Most scenes line boxes up
 * along +Z in front of a ray from the origin, so an expected distance is the box centre minus half
 * its size. Many queries run without a physics step first, which means new colliders and layer
 * changes have to be visible to them at once. The last tests cover refused input, where the log is
 * captured and the earlier state must survive.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <ostream>

#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace tc::test {
namespace {

class QueryTest : public PhysicsTest {
 protected:
  // A closed unit cube centred on the origin, triangles facing out.
  static void CubeMesh(std::vector<Vector3>& v, std::vector<uint32_t>& i) {
    // Corners at ±1 make the sides 2 m long, the same extent as the box and the sphere used beside
    // it in RayFromInside.
    v = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}};
    // Twelve triangles, wound counter-clockwise as seen from outside. For the first, 0-2-1, the
    // cross product of its edges points along -Z, out of the face at z = -1. Swapping two indices
    // would turn that triangle inward.
    i = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
         3, 7, 6, 3, 6, 2, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
  }
};

struct MaskCase {
  const char* name;
  uint32_t mask;
  const char* expected;  // name of the object hit, or "" for none
};
void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }

class RayMasks : public QueryTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RayMasks, HitTheNearestColliderOnAMaskedLayer) {
  const MaskCase& c = GetParam();
  // The faces toward the ray are at z = 4 for Near and z = 9 for Far, so when the mask allows both
  // layers, Near must win.
  StaticBox(Vector3(0, 0, 5), Vector3(2), "Near")->SetLayer(3);
  StaticBox(Vector3(0, 0, 10), Vector3(2), "Far")->SetLayer(5);
  RaycastHit hit;
  const bool found = Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit, Physics::kInfinity, c.mask);
  // The hit is read only when something was found. The left side is a std::string, so the
  // comparison is by content and not by pointer.
  EXPECT_EQ(found ? hit.collider->gameObject()->name() : std::string(), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RayMasks,
    ::testing::Values(MaskCase{"Everything", LayerMask::kEverything, "Near"},
                      MaskCase{"FarLayerOnly", LayerMask::Of(5), "Far"},
                      MaskCase{"BothLayers", LayerMask::Of(3) | LayerMask::Of(5), "Near"},
                      MaskCase{"OtherLayer", LayerMask::Of(7), ""}, MaskCase{"Nothing", 0, ""}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(QueryTest, RayReportsPointNormalDistanceColliderAndBody) {
  GameObject* crate = DynamicBox(Vector3(0, 0, 6), Vector3(2), 3);
  crate->GetComponent<Rigidbody>()->SetKinematic(true);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0.5f, 0), Vector3(0, 0, 2), hit));  // direction need not be unit
  // Measured in metres, not in multiples of the direction: the near face is at z = 5, and a
  // length-2 direction would otherwise give 2.5.
  EXPECT_NEAR(hit.distance, 5, 1e-3f);
  EXPECT_NEAR(glm::length(hit.point - Vector3(0, 0.5f, 5)), 0, 1e-3f);
  EXPECT_NEAR(glm::dot(hit.normal, Vector3(0, 0, -1)), 1, 1e-3f);
  EXPECT_EQ(hit.collider, crate->GetComponent<BoxCollider>());
  EXPECT_EQ(hit.rigidbody, crate->GetComponent<Rigidbody>());
  EXPECT_EQ(hit.transform(), crate->transform());
}

struct LengthCase {
  const char* name;
  Vector3 direction;
  float maxDistance;
  bool hits;
};
void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }

class RayLengths : public QueryTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(RayLengths, FollowTheLengthRules) {
  const LengthCase& c = GetParam();
  // The near face is at z = 2998, so a limit of 2999 reaches it and 2997 stops 1 m short. A
  // negative limit or a zero direction must simply miss.
  StaticBox(Vector3(0, 0, 3000), Vector3(4), "FarAway");
  RaycastHit hit;
  EXPECT_EQ(Physics::Raycast(Vector3(0), c.direction, hit, c.maxDistance), c.hits) << c.name;
  if (c.hits) {
    EXPECT_NEAR(hit.distance, 2998, 0.01f) << "precise even for a very long ray";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RayLengths,
                         ::testing::Values(LengthCase{"Unlimited", {0, 0, 1}, Physics::kInfinity, true},
                                           LengthCase{"LongEnough", {0, 0, 1}, 2999, true},
                                           LengthCase{"TooShort", {0, 0, 1}, 2997, false},
                                           LengthCase{"Negative", {0, 0, 1}, -1, false},
                                           LengthCase{"ZeroDirection", {0, 0, 0}, Physics::kInfinity, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(QueryTest, RaysPassThroughTriggers) {
  TriggerBox(Vector3(0, 0, 3), Vector3(2), "Zone");
  StaticBox(Vector3(0, 0, 8), Vector3(2), "Wall");
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
  EXPECT_EQ(hit.collider->gameObject()->name(), "Wall");
  // The trigger is left out of the full list too, not just passed over as the nearest hit.
  EXPECT_EQ(Physics::RaycastAll(Vector3(0), Vector3(0, 0, 1)).size(), 1u);
}

struct InsideCase {
  const char* name;
  int shape;  // 0 box, 1 sphere, 2 capsule, 3 mesh
};
void PrintTo(const InsideCase& c, std::ostream* os) { *os << c.name; }

class RayFromInside : public QueryTest, public ::testing::WithParamInterface<InsideCase> {};

// Each shape surrounds the ray's origin, and the ray must skip it and go on to the wall. The
// second ray starts outside and proves that the shell can be hit at all; without it, a shell that
// was never created properly would pass.
TEST_P(RayFromInside, DoesNotReportTheColliderItStartsIn) {
  GameObject* shell = GameObject::Create("Shell");
  switch (GetParam().shape) {
    case 0:
      shell->AddComponent<BoxCollider>(Vector3(2));
      break;
    case 1:
      shell->AddComponent<SphereCollider>(1.0f);
      break;
    case 2:
      // Lying along Z with a height of 3 m, it reaches from z = -1.5 to 1.5 and so stays clear of
      // the wall, which begins at z = 5.
      shell->AddComponent<CapsuleCollider>(1.0f, 3.0f, CapsuleCollider::Axis::Z);
      break;
    // The braces give v and i their own scope, as a switch may not jump past their initialisation.
    case 3: {
      std::vector<Vector3> v;
      std::vector<uint32_t> i;
      CubeMesh(v, i);
      shell->AddComponent<MeshCollider>()->SetMesh(v, i);
      break;
    }
  }
  StaticBox(Vector3(0, 0, 6), Vector3(2), "Wall");
  RaycastHit hit;
  // At y = 0.2 the ray avoids the diagonal shared by the two triangles of the mesh's end faces,
  // which runs through their centre.
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0.2f, 0), Vector3(0, 0, 1), hit)) << GetParam().name;
  EXPECT_EQ(hit.collider->gameObject()->name(), "Wall") << GetParam().name;
  // From outside, the same shell is hit.
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0.2f, -8), Vector3(0, 0, 1), hit));
  EXPECT_EQ(hit.collider->gameObject()->name(), "Shell") << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Shapes, RayFromInside,
                         ::testing::Values(InsideCase{"Box", 0}, InsideCase{"Sphere", 1},
                                           InsideCase{"Capsule", 2}, InsideCase{"Mesh", 3}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(QueryTest, RaycastAllReturnsEachColliderOnceNearestFirst) {
  // Created out of order on purpose: the result must be sorted by distance, not by creation. The
  // near faces are at 8, 2 and 5 m.
  StaticBox(Vector3(0, 0, 9), Vector3(2), "C");
  StaticBox(Vector3(0, 0, 3), Vector3(2), "A");
  StaticBox(Vector3(0, 0, 6), Vector3(2), "B");
  const auto hits = Physics::RaycastAll(Vector3(0), Vector3(0, 0, 1), 20);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider->gameObject()->name(), "A");
  EXPECT_EQ(hits[1].collider->gameObject()->name(), "B");
  EXPECT_EQ(hits[2].collider->gameObject()->name(), "C");
  EXPECT_NEAR(hits[1].distance, 5, 1e-3f);
}

TEST_F(QueryTest, OverlapSphereFindsTriggersAndCollidersCreatedThisFrame) {
  // Lets the world run once, so that the objects below are additions to a world already in use.
  Steps(1);
  GameObject* coin = TriggerBox(Vector3(1, 0, 0), Vector3(0.5f), "Coin");
  GameObject* crate = DynamicBox(Vector3(-1, 0, 0), Vector3(1), 1, "Crate");
  StaticBox(Vector3(10, 0, 0), Vector3(1), "Distant");
  // No step has run since these were made.
  auto found = Physics::OverlapSphere(Vector3(0), 1.0f);
  // Captures found by reference, so after the second query it looks in the new result.
  auto has = [&](GameObject* o) {
    return std::any_of(found.begin(), found.end(), [&](Collider* c) { return c->gameObject() == o; });
  };
  EXPECT_EQ(found.size(), 2u);
  EXPECT_TRUE(has(coin));
  EXPECT_TRUE(has(crate));
  // The layer change must count for the very next query, with no step in between.
  coin->SetLayer(4);
  found = Physics::OverlapSphere(Vector3(0), 1.0f, ~LayerMask::Of(4));
  EXPECT_EQ(found.size(), 1u);
  EXPECT_FALSE(has(coin));
}

TEST_F(QueryTest, OverlapSphereFindsEachChildColliderOfABody) {
  GameObject* car = DynamicBox(Vector3(0), Vector3(2, 1, 4), 100, "Car");
  car->GetComponent<Rigidbody>()->SetKinematic(true);
  GameObject* roof = GameObject::Create("Roof", car->transform());
  roof->transform()->SetLocalPosition(Vector3(0, 1, 0));
  roof->AddComponent<BoxCollider>(Vector3(1.5f, 0.5f, 2));
  GameObject* trailer = GameObject::Create("Trailer", car->transform());
  trailer->transform()->SetLocalPosition(Vector3(0, 0, -6));
  trailer->AddComponent<BoxCollider>(Vector3(2, 1, 3));
  Steps(1);
  // The sphere covers y from 1 to 2. It reaches the roof, whose top is at 1.25, but not the car's
  // box, which ends at 0.5, so a hit on one collider must not bring in the rest of the body.
  const auto near = Physics::OverlapSphere(Vector3(0, 1.5f, 0), 0.5f);
  ASSERT_EQ(near.size(), 1u);
  EXPECT_EQ(near[0]->gameObject(), roof);
  // The car's box ends 1 m from the centre and the trailer begins 1.5 m away, both within 1.8; the
  // roof's nearest point is about 2.1 m off.
  EXPECT_EQ(Physics::OverlapSphere(Vector3(0, 0, -3), 1.8f).size(), 2u);  // the car's box and the trailer
}

TEST_F(QueryTest, BadMeshIsRefusedWithOneErrorAndTheOldMeshStays) {
  GameObject* ramp = GameObject::Create("Ramp");
  auto* mesh = ramp->AddComponent<MeshCollider>();
  std::vector<Vector3> v;
  std::vector<uint32_t> i;
  CubeMesh(v, i);
  ASSERT_TRUE(mesh->SetMesh(v, i));
  // Capturing starts after the good mesh is set, so the two lines counted below belong to the two
  // refusals.
  LogCapture log;
  // Two indices do not make a triangle; in the next call, index 99 lies beyond the cube's eight
  // vertices.
  EXPECT_FALSE(mesh->SetMesh(v, {0, 1}));
  EXPECT_FALSE(mesh->SetMesh(v, {0, 1, 99}));
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Ramp"));
  EXPECT_EQ(mesh->indices().size(), i.size());
  // The old cube must still be there for queries, not just in the stored indices.
  EXPECT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3(0, -1, 0)));
}

TEST_F(QueryTest, LayerNamesMapToMasks) {
  ASSERT_TRUE(LayerMask::SetLayerName(12, "Wall"));
  ASSERT_TRUE(LayerMask::SetLayerName(16, "Vehicle"));
  EXPECT_EQ(LayerMask::NameToLayer("Vehicle"), 16);
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  // The unknown name adds no bit. Its lookup gives -1, which must not be used as a shift.
  EXPECT_EQ(LayerMask::GetMask("Wall", "Vehicle", "Nope"), (1u << 12) | (1u << 16));
  LogCapture log;
  // Layers are bits of a 32-bit mask, so 31 is the highest; both 32 here and 40 below are refused
  // with one log line each.
  EXPECT_FALSE(LayerMask::SetLayerName(32, "Broken"));
  EXPECT_EQ(log.Count("layer 32"), 1);
  Physics::IgnoreLayerCollision(3, 40);
  EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
}  // namespace tc::test
