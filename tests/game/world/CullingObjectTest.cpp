// The environment culler on a small scene: 3 s after it is created every mesh of the controller's current
// environment stops being drawn (and nothing else does); activeObject() draws again only the meshes of the
// colliders within its radius.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GlobalConstant.h"
#include "game/missions/GameController.h"
#include "game/world/CullingObject.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

TEST(CullingObjectTest, HidesTheEnvironmentAfterThreeSecondsAndShowsWhatIsInReachAgain) {
  Engine engine;
  PhysicsWorld::Get();
  auto* controller = GameObject::Create("GameController")->AddComponent<GameController>();
  controller->SetEnabled(false);  // only its CompleteScene is wanted here, not a mode's set-up
  GameObject* environment = GameObject::Create("Environment");
  controller->CompleteScene = environment;
  const auto block = [](const char* name, Transform* parent, float x, bool collider) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform()->SetPosition(Vector3(x, 0, 0));
    auto* r = o->AddComponent<MeshRenderer>();
    if (collider) o->AddComponent<BoxCollider>(Vector3(2, 2, 2));
    return r;
  };
  MeshRenderer* near = block("Near", environment->transform(), 20, true);
  MeshRenderer* far = block("Far", environment->transform(), 150, true);
  MeshRenderer* drawnOnly = block("DrawnOnly", environment->transform(), 10, false);
  MeshRenderer* outside = block("Outside", nullptr, 5, true);

  auto* culler = GameObject::Create("Culler")->AddComponent<CullingObject>();
  const auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
  };
  frames(170);
  EXPECT_TRUE(near->enabled() && far->enabled() && drawnOnly->enabled()) << "still drawn before 3 s";
  frames(20);
  EXPECT_FALSE(near->enabled());
  EXPECT_FALSE(far->enabled());
  EXPECT_FALSE(drawnOnly->enabled());
  EXPECT_TRUE(outside->enabled()) << "not part of the environment";
  EXPECT_EQ(culler->allSceneObject.size(), 3u);

  culler->activeObject();
  EXPECT_TRUE(near->enabled());
  EXPECT_FALSE(far->enabled()) << "beyond the 100 m reach";
  EXPECT_FALSE(drawnOnly->enabled()) << "no collider to be found by";
  EXPECT_EQ(culler->AllOnObject.size(), 2u) << "the near block and the one outside";
  GlobalConstant::RestoreInitialValues();  // the controller set the mode
}

}  // namespace
}  // namespace tc::test
