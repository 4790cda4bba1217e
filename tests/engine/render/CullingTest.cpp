#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

class CullingTest : public test::EngineTest {
 protected:
  // A camera at the origin looking along +Z (or turned by yaw degrees), 90 degrees wide and high.
  Camera& MakeCamera(float yaw = 0, bool ortho = false) {
    GameObject* o = GameObject::Create("Camera");
    o->transform()->SetRotation(Quat::Euler(0, yaw, 0));
    Camera* c = o->AddComponent<Camera>();
    c->fieldOfView = 90;
    c->nearClipPlane = 0.5f;
    c->farClipPlane = 100;
    c->orthographic = ortho;
    c->orthographicSize = 10;
    return *c;
  }
  static Frustum FrustumOf(const Camera& c) { return Frustum(c.ProjectionMatrix(1) * c.ViewMatrix()); }
};

TEST_F(CullingTest, BoxesAreKeptExactlyWhenTheyReachIntoTheView) {
  const Frustum f = FrustumOf(MakeCamera());
  struct Case {
    std::string what;
    Vector3 centre, size;
    bool visible;
  };
  const Case cases[] = {
      {"straight ahead", {0, 0, 10}, {1, 1, 1}, true},
      {"behind the camera", {0, 0, -10}, {1, 1, 1}, false},
      {"beyond the far plane", {0, 0, 102}, {2, 2, 2}, false},
      {"reaching back over the far plane", {0, 0, 100.5f}, {2, 2, 2}, true},
      {"left of the 45 degree edge", {-12.5f, 0, 10}, {2, 2, 2}, false},
      {"straddling the left edge", {-10.5f, 0, 10}, {2, 2, 2}, true},
      {"right of the edge (+X is right)", {12.5f, 0, 10}, {2, 2, 2}, false},
      {"above the top edge", {0, 13, 10}, {2, 2, 2}, false},
      {"in front of the near plane", {0, 0, 0.2f}, {0.2f, 0.2f, 0.2f}, false},
      {"wrapped round the camera", {0, 0, 0}, {5, 5, 5}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(f.Intersects(Bounds(c.centre, c.size)), c.visible) << c.what;
}

TEST_F(CullingTest, TheFrustumTurnsWithTheCamera) {
  // Turned a quarter right, the camera looks along +X: what was ahead is now beside it.
  const Frustum f = FrustumOf(MakeCamera(90));
  EXPECT_TRUE(f.Intersects(Bounds({10, 0, 0}, {1, 1, 1})));
  EXPECT_FALSE(f.Intersects(Bounds({0, 0, 10}, {1, 1, 1})));
  EXPECT_TRUE(f.Intersects({10, 0, 11}, 2.0f));
  EXPECT_FALSE(f.Intersects({10, 0, 13}, 2.0f));
}

TEST_F(CullingTest, AnOrthographicViewIsABox) {
  const Frustum f = FrustumOf(MakeCamera(0, true));
  EXPECT_TRUE(f.Intersects(Bounds({9.5f, 9.5f, 50}, {1, 1, 1})));
  EXPECT_FALSE(f.Intersects(Bounds({11, 0, 50}, {1, 1, 1})));  // a perspective view would see it this far out
  EXPECT_FALSE(f.Intersects(Bounds({0, 0, -5}, {1, 1, 1})));
}

// A renderer's world box is its mesh box moved by the object's matrix; a turned box must grow to hold its
// corners, or culling cuts off the corners of turned buildings.
TEST(BoundsTest, ATurnedBoxGrowsToHoldItsCorners) {
  const Bounds local({0, 1, 0}, {2, 2, 4});
  const Bounds turned = TransformBounds(local, TRS({5, 0, 0}, Quat::Euler(0, 90, 0), {1, 1, 1}));
  EXPECT_NEAR(turned.center.x, 5, 1e-5f);
  EXPECT_NEAR(turned.center.y, 1, 1e-5f);
  EXPECT_NEAR(turned.size().x, 4, 1e-5f);
  EXPECT_NEAR(turned.size().z, 2, 1e-5f);
  const Bounds diagonal = TransformBounds(local, TRS({0, 0, 0}, Quat::Euler(0, 45, 0), {2, 1, 1}));
  // Width 4 (scaled) and depth 4 turned by 45 degrees: (4 + 4) / sqrt(2) on both axes.
  EXPECT_NEAR(diagonal.size().x, 8 / std::sqrt(2.0f), 1e-4f);
  EXPECT_NEAR(diagonal.size().z, 8 / std::sqrt(2.0f), 1e-4f);
}

TEST_F(CullingTest, ScreenPointsRoundTripThroughTheViewport) {
  Camera& c = MakeCamera();
  c.transform()->SetPosition({3, 2, 1});
  c.fieldOfView = 60;
  c.rect = {0.5f, 0, 0.5f, 1};  // the right half of the 1280 x 720 screen
  const Vector3 ahead = c.WorldToScreenPoint({3, 2, 11});
  EXPECT_NEAR(ahead.x, 960, 1e-2f);
  EXPECT_NEAR(ahead.y, 360, 1e-2f);
  EXPECT_NEAR(ahead.z, 10, 1e-4f);
  const Vector3 world(4.5f, 1.2f, 9);
  const Vector3 back = c.ScreenToWorldPoint(c.WorldToScreenPoint(world));
  EXPECT_NEAR(glm::distance(back, world), 0, 1e-3f);
  // Up on the screen is up in the world.
  EXPECT_GT(c.WorldToScreenPoint({3, 3, 11}).y, ahead.y);
  EXPECT_GT(c.WorldToScreenPoint({4, 2, 11}).x, ahead.x);
}

TEST_F(CullingTest, ANegativeOrthographicSizeTurnsThePictureHalfRound) {
  Camera& c = MakeCamera(0, true);
  const Vector3 upRight(5, 5, 10);
  const Vector3 normal = c.WorldToScreenPoint(upRight);
  c.orthographicSize = -10;
  const Vector3 turned = c.WorldToScreenPoint(upRight);
  EXPECT_NEAR(turned.x, 1280 - normal.x, 1e-2f);
  EXPECT_NEAR(turned.y, 720 - normal.y, 1e-2f);
}

TEST_F(CullingTest, TheMainCameraIsTheFirstEnabledOneTaggedSo) {
  Camera& map = MakeCamera();
  Camera& first = MakeCamera();
  Camera& second = MakeCamera();
  first.gameObject()->SetTag("MainCamera");
  second.gameObject()->SetTag("MainCamera");
  map.depth = 5;
  second.depth = -1;
  EXPECT_EQ(Camera::main(), &second);  // drawing order decides among tagged cameras
  second.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &first);
  first.gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&map}));
  second.SetEnabled(true);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&second, &map}));
}

}  // namespace
}  // namespace tc::test
