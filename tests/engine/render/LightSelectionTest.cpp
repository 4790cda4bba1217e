/*
 * Checks which lights are picked for drawing: one directional sun by brightness, and a limited
 * list of local lights by distance. Lights are made as components on game objects and reach the
 * selection through the render registry, so switching one off or changing its intensity must show
 * in the next query. The local tests look from the origin along +Z.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/LightSelection.h"
#include "engine/render/RenderRegistry.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

class LightSelectionTest : public test::EngineTest {
 protected:
  Light& Add(LightType type, const Vector3& at, float intensity = 1, float range = 5) {
    GameObject* o = GameObject::Create("Light");
    o->transform()->SetPosition(at);
    Light* l = o->AddComponent<Light>();
    l->type = type;
    l->intensity = intensity;
    l->range = range;
    return *l;
  }
  // glm's perspective looks along -Z, so z is mirrored first to make the view face +Z. It is 60
  // degrees wide and high and runs from 0.5 to 200. The zero vector is the point distances are
  // measured from.
  std::vector<const Light*> Local(int max) {
    const Matrix4 clip = glm::perspective(glm::radians(60.0f), 1.0f, 0.5f, 200.0f) *
                         glm::scale(Matrix4(1.0f), Vector3(1, 1, -1));
    return LightSelection::Local(RenderRegistry::Get().lights.items(), Frustum(clip), Vector3(0.0f), max);
  }
};

TEST_F(LightSelectionTest, TheSunIsTheBrightestDirectionalLightThatIsOn) {
  EXPECT_EQ(LightSelection::Sun(RenderRegistry::Get().lights.items()), nullptr);
  Light& dim = Add(LightType::Directional, {0, 0, 0}, 0.5f);
  Light& bright = Add(LightType::Directional, {0, 0, 0}, 1.2f);
  // Far brighter than both, but a point light can never be the sun.
  Add(LightType::Point, {0, 0, 5}, 9);
  EXPECT_EQ(LightSelection::Sun(RenderRegistry::Get().lights.items()), &bright);
  bright.SetEnabled(false);
  EXPECT_EQ(LightSelection::Sun(RenderRegistry::Get().lights.items()), &dim);
  dim.intensity = 0;
  EXPECT_EQ(LightSelection::Sun(RenderRegistry::Get().lights.items()), nullptr);
}

// Brake lights go to intensity 0 and are switched off; lamps behind the camera light nothing it sees.
TEST_F(LightSelectionTest, LocalLightsAreTheNearestOnesThatCanReachTheView) {
  // Added out of order on purpose, so the expected order can only come from sorting by distance:
  // 10, 30, 60.
  Light& far = Add(LightType::Point, {0, 0, 60});
  Light& near = Add(LightType::Spot, {0, 0, 10});
  Light& middle = Add(LightType::Point, {0, 0, 30});
  Add(LightType::Point, {0, 0, -30});    // behind, out of reach
  Add(LightType::Point, {0, 0, 20}, 0);  // intensity 0
  Add(LightType::Point, {0, 0, 15}).SetEnabled(false);
  // This light and the two before it are all nearer than the one at 30, so letting any of them
  // through would also spoil the short list of two.
  Add(LightType::Directional, {0, 0, 5});
  EXPECT_EQ(Local(8), (std::vector<const Light*>{&near, &middle, &far}));
  EXPECT_EQ(Local(2), (std::vector<const Light*>{&near, &middle}));
  // A light behind the camera whose reach comes into view counts.
  Light& behind = Add(LightType::Point, {0, 0, -2}, 1, 4);
  // At z = -2 with range 4 it reaches z = 2, past the near plane at 0.5. Its distance of 2 then
  // puts it ahead of the spot at 10 for the single place.
  EXPECT_EQ(Local(1), (std::vector<const Light*>{&behind}));
}

}  // namespace
}  // namespace tc::test
