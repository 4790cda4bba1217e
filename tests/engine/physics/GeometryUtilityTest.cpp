/*
 * Checks the two geometric building blocks of visibility culling: box-against-frustum tests and
 * axis-aligned bounds arithmetic. The frustum cases build planes from a camera matrix and ask
 * whether a box may be visible; the bounds test grows one box step by step, so its later
 * expectations depend on the earlier calls.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <ostream>

#include "engine/math/Bounds.h"
#include "engine/physics/GeometryUtility.h"

namespace tc::test {
namespace {

struct FrustumCase {
  const char* name;
  Vector3 center;
  Vector3 size;
  bool visible;
};
void PrintTo(const FrustumCase& c, std::ostream* os) { *os << c.name; }

class FrustumTest : public ::testing::TestWithParam<FrustumCase> {};

// A camera at the origin looking down −Z (the view matrix's convention), 90° vertical field, square
// picture, depth 1..100 m.
TEST_P(FrustumTest, BoxesInsideOrCrossingAreVisible) {
  const FrustumCase& c = GetParam();
  const glm::mat4 proj = glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f);
  const glm::mat4 view = glm::lookAt(Vector3(0), Vector3(0, 0, -1), Vector3(0, 1, 0));
  // Projection times view takes world points to clip space, so the planes come out in world space,
  // where the boxes are given.
  const auto planes = GeometryUtility::CalculateFrustumPlanes(proj * view);
  EXPECT_EQ(GeometryUtility::TestPlanesAABB(planes, Bounds(c.center, c.size)), c.visible) << c.name;
}

// At 90° the half-width equals the depth. At depth 10 a box centred at x = -12 ends at -11.5 and
// is outside, while one at -10 spans -10.5 to -9.5 and crosses the plane. The huge box has no
// corner inside the frustum, so testing corners alone would miss it.
INSTANTIATE_TEST_SUITE_P(Cases, FrustumTest,
                         ::testing::Values(FrustumCase{"Ahead", {0, 0, -10}, {1, 1, 1}, true},
                                           FrustumCase{"Behind", {0, 0, 10}, {1, 1, 1}, false},
                                           FrustumCase{"BeyondFar", {0, 0, -102}, {1, 1, 1}, false},
                                           FrustumCase{"CrossingFar", {0, 0, -100}, {1, 1, 1}, true},
                                           FrustumCase{
                                               "BeforeNear", {0, 0, -0.2f}, {0.2f, 0.2f, 0.2f}, false},
                                           FrustumCase{"LeftOutside", {-12, 0, -10}, {1, 1, 1}, false},
                                           FrustumCase{"LeftCrossing", {-10, 0, -10}, {1, 1, 1}, true},
                                           FrustumCase{"AboveOutside", {0, 12, -10}, {1, 1, 1}, false},
                                           FrustumCase{"HugeAroundCamera", {0, 0, 0}, {500, 500, 500}, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(BoundsTest, EncapsulateIntersectAndContain) {
  // The second argument is the full size, so this box runs from -1 to 1 on each axis.
  Bounds b(Vector3(0), Vector3(2));
  b.Encapsulate(Vector3(3, 0, 0));
  EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
  EXPECT_EQ(b.max(), Vector3(3, 1, 1));
  EXPECT_TRUE(b.Contains(Vector3(3, 1, 1)));
  EXPECT_FALSE(b.Contains(Vector3(3.01f, 0, 0)));
  EXPECT_TRUE(b.Intersects(Bounds(Vector3(4, 0, 0), Vector3(2))));  // touching faces
  // This box starts at x = 3.5, leaving a gap of 0.5 m to the face at 3.
  EXPECT_FALSE(b.Intersects(Bounds(Vector3(4.5f, 0, 0), Vector3(2))));
  b.Encapsulate(Bounds(Vector3(0, 5, 0), Vector3(1)));
  EXPECT_FLOAT_EQ(b.max().y, 5.5f);
  // The box still ends at z = 1, so the gap is 2 m and its square 4.
  EXPECT_FLOAT_EQ(b.SqrDistance(Vector3(0, 0, 3)), 4.0f);
}

}  // namespace
}  // namespace tc::test
