/*
 * Lays points on a SkidStrip as a car driving straight would, then reads the mesh that comes back.
 * The fixture hands the strip its mesh before any point is laid, and Drive supplies left and right
 * tyre positions together. The checks rely on the vertex order: one whole track, then the other,
 * oldest point first, two vertices per point.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>

#include "engine/core/GameObject.h"
#include "game/vehicles/SkidStrip.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

class SkidStripTest : public EngineTest {
 protected:
  SkidStripTest() {
    strip = GameObject::Create("Skid")->AddComponent<SkidStrip>();
    strip->mesh = std::make_shared<Mesh>("Skid");
  }
  // A car driving along +x with its rear tyres 1.6 m apart, laying a point every step metres.
  void Drive(int points, float step) {
    for (int i = 0; i < points; ++i) {
      const float x = static_cast<float>(i) * step;
      strip->Lay({x, 0, 0.8f}, {x, 0, -0.8f});
    }
  }
  SkidStrip* strip = nullptr;
};

TEST_F(SkidStripTest, KeepsAPointEveryHalfMetreAndOnlyTheNewest) {
  Drive(2, 0.25f);
  EXPECT_EQ(strip->pointCount(), 1u) << "a quarter metre on is too close to the last point";
  EXPECT_EQ(strip->mesh->vertexCount(), 0) << "one point makes no strip";
  // This drive starts again at x = 0, where the last kept point lies, so x = 0 and 0.25 are too
  // close and the first new point is at 0.5. The new points run to 74.5, which is 149, and with
  // the one already there make 150.
  Drive(300, 0.25f);  // every other call lays one: 150 points
  ASSERT_EQ(strip->pointCount(), SkidStrip::kMaxPoints);
  const auto& v = strip->mesh->vertices();
  ASSERT_EQ(v.size(), SkidStrip::kMaxPoints * 4) << "two vertices per point on each of the two tracks";
  EXPECT_NEAR(v.front().x, 30 * 0.5f, 1e-3f) << "the 30 oldest points fell off the tail";
  EXPECT_NEAR(v[SkidStrip::kMaxPoints * 2 - 1].x, 149 * 0.5f, 1e-3f) << "the newest point ends the track";
}

TEST_F(SkidStripTest, MarksAreATyreWideAcrossTheWayDrivenAndFadeTowardTheTail) {
  Drive(10, 1);
  const auto& v = strip->mesh->vertices();
  const auto& c = strip->mesh->colors();
  const size_t n = strip->pointCount();
  ASSERT_EQ(v.size(), n * 4);
  for (size_t track = 0; track < 2; ++track) {
    const float z = track == 0 ? 0.8f : -0.8f;
    for (size_t i = 0; i < n; ++i) {
      // With n = 10 the second track starts at vertex 20, so its point 3 is the pair 26 and 27.
      const Vector3& a = v[track * n * 2 + i * 2];
      const Vector3& b = v[track * n * 2 + i * 2 + 1];
      EXPECT_NEAR(glm::length(a - b), SkidStrip::kWidth, 1e-4f);
      EXPECT_NEAR(a.x, b.x, 1e-4f) << "across the way driven";
      EXPECT_NEAR((a.z + b.z) / 2, z, 1e-4f) << "centred on its tyre";
      EXPECT_GT(a.y, 0) << "above the road";
    }
    EXPECT_EQ(c[track * n * 2].a, 0) << "the oldest mark has faded";
    EXPECT_EQ(c[track * n * 2 + n * 2 - 1].a, 200) << "the newest is darkest";
  }
  EXPECT_EQ(strip->mesh->triangles().size(), (n - 1) * 2 * 3 * 2)
      << "two triangles between points, per track";
}

}  // namespace
}  // namespace tc::test
