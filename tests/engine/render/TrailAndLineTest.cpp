#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

TEST(LineRendererTest, TextureCoordinatesRunAlongTheLineByMode) {
  const std::vector<Vector3> points = {{0, 0, 0}, {1, 0, 0}, {1, 0, 3}};
  struct Case {
    LineTextureMode mode;
    std::vector<float> u;
  };
  const Case cases[] = {
      {LineTextureMode::Stretch, {0, 0.25f, 1}},
      {LineTextureMode::Tile, {0, 1, 4}},
      {LineTextureMode::RepeatPerSegment, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    const std::vector<float> u = LineRenderer::TexCoords(points, c.mode);
    ASSERT_EQ(u.size(), c.u.size());
    for (size_t i = 0; i < u.size(); ++i)
      EXPECT_NEAR(u[i], c.u[i], 1e-6f) << "mode " << static_cast<int>(c.mode);
  }
  // A rope of no length still spreads its texture instead of dividing by nothing.
  const std::vector<float> still =
      LineRenderer::TexCoords(std::vector<Vector3>(3, Vector3(2.0f)), LineTextureMode::Stretch);
  EXPECT_EQ(still, (std::vector<float>{0, 0.5f, 1}));
}

class EffectTest : public test::EngineTest {
 protected:
  EffectView view;  // from the origin looking along +Z
};

TEST_F(EffectTest, ALineIsAStripFacingTheEyeWithItsWidthsAndTiling) {
  LineRenderer* line = GameObject::Create("Rope")->AddComponent<LineRenderer>();
  line->SetPositions(std::vector<Vector3>{{-2, 0, 10}, {2, 0, 10}});
  line->startWidth = 0.2f;
  line->endWidth = 0.6f;
  line->textureMode = LineTextureMode::Tile;
  EffectMesh mesh;
  line->BuildGeometry(view, mesh);
  ASSERT_EQ(mesh.vertices.size(), 4u);
  ASSERT_EQ(mesh.indices.size(), 6u);
  // Across the strip is across the line of sight: here straight up and down.
  EXPECT_NEAR(glm::distance(mesh.vertices[0].position, mesh.vertices[1].position), 0.2f, 1e-5f);
  EXPECT_NEAR(glm::distance(mesh.vertices[2].position, mesh.vertices[3].position), 0.6f, 1e-5f);
  EXPECT_NEAR(mesh.vertices[0].position.z, 10, 1e-5f);
  EXPECT_NEAR(mesh.vertices[3].uv.x, 4, 1e-5f) << "4 m of line tile the texture 4 times";
  line->SetPositionCount(1);
  mesh.Clear();
  line->BuildGeometry(view, mesh);
  EXPECT_TRUE(mesh.vertices.empty()) << "one point is no line";
  line->SetPosition(5, {0, 0, 0});  // out of range: ignored
  EXPECT_EQ(line->positionCount(), 1);
}

// Flight trails: points are left every minVertexDistance and live `time` seconds; the strip runs from the
// object to the oldest point still alive.
TEST_F(EffectTest, TrailPointsAreLeftByDistanceAndAgeOut) {
  TrailRenderer* trail = GameObject::Create("Trail")->AddComponent<TrailRenderer>();
  trail->time = 1;
  trail->minVertexDistance = 0.5f;
  trail->Advance(0.0, {0, 0, 0});
  trail->Advance(0.1, {0, 0, 0.3f});  // too close to the last point
  EXPECT_EQ(trail->positionCount(), 1);
  trail->Advance(0.2, {0, 0, 0.6f});
  trail->Advance(0.5, {0, 0, 1.2f});
  EXPECT_EQ(trail->positionCount(), 3);
  trail->Advance(1.1, {0, 0, 1.4f});  // the first point (born at 0) is gone
  ASSERT_EQ(trail->positionCount(), 2);
  EXPECT_EQ(trail->points().front().position.z, 0.6f);
  trail->emitting = false;
  trail->Advance(1.3, {0, 0, 3});
  EXPECT_EQ(trail->positionCount(), 1) << "not emitting: no new points, the old ones still age";
  trail->Advance(1.6, {0, 0, 4});
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(EffectTest, TheTrailNarrowsAndFadesTowardItsOldestPoint) {
  TrailRenderer* trail = GameObject::Create("Trail")->AddComponent<TrailRenderer>();
  trail->time = 2;
  trail->startWidth = 1;
  trail->endWidth = 0;
  trail->startColor = {1, 1, 1, 1};
  trail->endColor = {1, 1, 1, 0};
  trail->Advance(0.0, {-3, 0, 10});
  trail->Advance(1.0, {0, 0, 10});
  trail->Advance(2.0 - 1e-3, {3, 0, 10});  // the first point is nearly two seconds old
  EffectMesh mesh;
  trail->BuildGeometry(2.0 - 1e-3, view, mesh);
  ASSERT_EQ(mesh.vertices.size(), 6u);  // head, middle, tail
  EXPECT_NEAR(glm::distance(mesh.vertices[0].position, mesh.vertices[1].position), 1, 1e-3f);
  EXPECT_NEAR(glm::distance(mesh.vertices[2].position, mesh.vertices[3].position), 0.5f, 1e-3f);
  EXPECT_LT(glm::distance(mesh.vertices[4].position, mesh.vertices[5].position), 0.01f);
  EXPECT_EQ(mesh.vertices[0].color.a, 255);
  EXPECT_LT(mesh.vertices[5].color.a, 2);
}

TEST_F(EffectTest, ATrailSwitchedOnAgainStartsAfresh) {
  GameObject* o = GameObject::Create("Hero");
  TrailRenderer* trail = o->AddComponent<TrailRenderer>();
  trail->minVertexDistance = 0.1f;
  for (int i = 0; i < 10; ++i) {
    o->transform()->SetPosition({0, 0, static_cast<float>(i)});
    Frames(1);
  }
  EXPECT_GT(trail->positionCount(), 5);
  o->SetActive(false);
  o->transform()->SetPosition({50, 0, 0});
  o->SetActive(true);
  EXPECT_EQ(trail->positionCount(), 0) << "no strip from where the trail was hidden";
}

}  // namespace
}  // namespace tc::test
