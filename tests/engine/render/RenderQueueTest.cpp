#include <gtest/gtest.h>

#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <span>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderRegistry.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

// Culling and batching without a GPU: a row of boxes along +Z seen from the origin.
class RenderQueueTest : public test::EngineTest {
 protected:
  MeshRenderer& Add(const Vector3& at, MaterialPtr material, MeshPtr mesh = nullptr) {
    GameObject* o = GameObject::Create("Thing");
    o->transform()->SetPosition(at);
    return *o->AddComponent<MeshRenderer>(mesh ? mesh : box, std::move(material));
  }
  RenderPass Build(float maxDistance = 0, uint32_t mask = ~0u, bool casters = false,
                   std::span<const Vector4> lights = {}, float shadowRadius = 0) {
    RenderQueue queue;
    queue.Collect(RenderRegistry::Get().meshRenderers.items(), nullptr);
    // GL eye space looks down -Z; our cameras down +Z.
    const Matrix4 view = glm::scale(Matrix4(1.0f), Vector3(1, 1, -1));
    const Matrix4 clip = glm::perspective(glm::radians(60.0f), 1.0f, 0.5f, 500.0f) * view;
    RenderPass pass;
    queue.Build(
        {Frustum(clip), Vector3(0.0f), maxDistance, mask, casters, Vector3(0, 0, 10), shadowRadius, lights},
        pass);
    return pass;
  }
  static uint32_t Instances(const std::vector<RenderBatch>& batches) {
    uint32_t n = 0;
    for (const RenderBatch& b : batches) n += b.instanceCount;
    return n;
  }
  MeshPtr box = MeshFactory::Box();
  MaterialPtr red = Material::Create(Color::Red());
};

TEST_F(RenderQueueTest, OnlyWhatTheViewCanSeeIsDrawn) {
  Add({0, 0, 10}, red);
  Add({0, 0, -10}, red);  // behind
  Add({0, 0, 300}, red);  // far, within the far plane
  Add({50, 0, 10}, red);  // far to the right
  MeshRenderer& hidden = Add({1, 0, 20}, red);
  hidden.SetEnabled(false);
  MeshRenderer& empty = Add({0, 0, 15}, red, std::make_shared<Mesh>());
  (void)empty;
  EXPECT_EQ(Build().visibleCount, 2);
  EXPECT_EQ(Build(100).visibleCount, 1) << "the draw distance drops the far box";
  hidden.SetEnabled(true);
  EXPECT_EQ(Build(100).visibleCount, 2);
}

TEST_F(RenderQueueTest, LayersOutsideTheMaskAreSkipped) {
  Add({0, 0, 10}, red);
  Add({0, 0, 12}, red).gameObject()->SetLayer(8);
  EXPECT_EQ(Build(0, ~(1u << 8)).visibleCount, 1);
  EXPECT_EQ(Build(0, 1u << 8).visibleCount, 1);
  EXPECT_EQ(Build().visibleCount, 2);
}

// A layer cut short by the view is left out wholly beyond its distance; other layers draw as far as ever.
TEST_F(RenderQueueTest, ALayerCutShortIsLeftOutBeyondItsDistance) {
  constexpr int kSmall = 24;
  Add({0, 0, 10}, red).gameObject()->SetLayer(kSmall);
  Add({0, 0, 60}, red).gameObject()->SetLayer(kSmall);
  Add({0, 0, 60}, red);
  std::array<float, 32> cull{};
  cull[kSmall] = 30;
  RenderQueue queue;
  queue.Collect(RenderRegistry::Get().meshRenderers.items(), nullptr);
  const Matrix4 clip = glm::perspective(glm::radians(60.0f), 1.0f, 0.5f, 500.0f) *
                       glm::scale(Matrix4(1.0f), Vector3(1, 1, -1));
  RenderView view{Frustum(clip), Vector3(0.0f)};
  view.layerCullDistances = cull;
  RenderPass pass;
  queue.Build(view, pass);
  EXPECT_EQ(pass.visibleCount, 2);
  cull[kSmall] = 59.6f;  // the far box's near face is 59.5 m off
  queue.Build(view, pass);
  EXPECT_EQ(pass.visibleCount, 3);
}

// Colours ride along with each instance, so a city of differently painted boxes is one batch; a different
// texture or blend mode is a different batch. Opaque instances come near to far.
TEST_F(RenderQueueTest, BatchesShareMeshAndLookButNotColour) {
  auto texture = std::make_shared<Texture2D>();
  texture->image = Image(2, 2, {255, 255, 255, 255});
  auto textured = Material::Create(Color::White());
  textured->mainTexture = texture;
  Add({0, 0, 30}, Material::Create(Color::Blue()));
  Add({0, 0, 10}, red);
  Add({0, 0, 20}, Material::Create(Color::Green()));
  Add({0, 0, 25}, textured);
  Add({0, 0, 15}, red, MeshFactory::Sphere());
  const RenderPass pass = Build();
  ASSERT_EQ(pass.opaque.size(), 3u);
  const RenderBatch* boxes = nullptr;
  for (const RenderBatch& b : pass.opaque) {
    if (b.instanceCount == 3) boxes = &b;
  }
  ASSERT_NE(boxes, nullptr);
  const float* first = pass.instances[boxes->firstInstance].tint;
  const float* last = pass.instances[boxes->firstInstance + 2].tint;
  EXPECT_EQ(first[0], 1.0f) << "the nearest (red) box comes first";
  EXPECT_EQ(last[2], 1.0f) << "the farthest (blue) box comes last";
  EXPECT_EQ(pass.instances[boxes->firstInstance].rows[11], 10.0f) << "placement rows carry the position";
}

// The ground is wide and its middle far from the eye; drawn before the buildings on it, all of it would be
// shaded and then painted over.
TEST_F(RenderQueueTest, OpaqueBatchesGoNearestFirst) {
  Add({0, -1, 200}, Material::Create(Color::Green()), MeshFactory::Plane(400, 400));
  Add({0, 0, 30}, red, MeshFactory::Sphere());
  Add({0, 0, 10}, red);
  const RenderPass pass = Build();
  ASSERT_EQ(pass.opaque.size(), 3u);
  EXPECT_EQ(pass.opaque[0].mesh->get(), box.get());
  EXPECT_EQ(pass.opaque[2].mesh->get()->name(), "Plane");
  EXPECT_LT(pass.opaque[0].nearest, pass.opaque[1].nearest);
}

// A renderer's own material is a copy; the shared one and its other users keep their colour, and a clone
// made by Instantiate makes its own copy too.
TEST_F(RenderQueueTest, AnObjectsOwnMaterialChangesThatObjectOnly) {
  MeshRenderer& a = Add({0, 0, 10}, red);
  MeshRenderer& b = Add({0, 0, 12}, red);
  a.material().color = Color::Blue();
  EXPECT_EQ(red->color, Color::Red());
  EXPECT_EQ(b.sharedMaterial, red);
  Material& own = a.material();
  EXPECT_EQ(&own, a.sharedMaterial.get()) << "asked again, the same copy";
  GameObject* clone = Instantiate(a.gameObject());
  MeshRenderer* copy = clone->GetComponent<MeshRenderer>();
  copy->material().color = Color::Green();
  EXPECT_EQ(a.sharedMaterial->color, Color::Blue());
  const RenderPass pass = Build();
  ASSERT_EQ(pass.opaque.size(), 1u) << "colour alone does not split the batch";
  EXPECT_EQ(pass.opaque[0].instanceCount, 3u);
}

// A brake light lights what is near it per pixel; the rest of the city keeps the cheaper light. Shadows
// likewise: only what reaches into the shadow map's sphere looks the map up.
TEST_F(RenderQueueTest, OnlyWhatALightOrTheShadowsReachPaysForThem) {
  Add({0, 0, 10}, red);
  Add({0, 0, 100}, red);
  const Vector4 brakeLight(0, 0, 12, 3);  // centre (m), range (m)
  RenderPass pass = Build(0, ~0u, false, std::span(&brakeLight, 1), 20);
  ASSERT_EQ(pass.opaque.size(), 2u);
  EXPECT_TRUE(pass.opaque[0].pointLit);
  EXPECT_TRUE(pass.opaque[0].receiveShadows);
  EXPECT_FALSE(pass.opaque[1].pointLit);
  EXPECT_FALSE(pass.opaque[1].receiveShadows);
  pass = Build();
  ASSERT_EQ(pass.opaque.size(), 1u) << "with neither, one batch";
  EXPECT_FALSE(pass.opaque[0].pointLit || pass.opaque[0].receiveShadows);
}

// A wide, flat patch (a static cell's ground) is reached by a light only where the light's range touches its
// box, and each batch names the lights that reach any of its instances.
TEST_F(RenderQueueTest, ABatchNamesTheLightsThatReachItsBoxes) {
  MeshPtr patch = MeshFactory::Box({40, 0.2f, 40});
  Add({0, 0, 30}, red, patch);
  struct Case {
    const char* what;
    Vector4 light;  // centre (m), range (m)
    bool reaches;
  };
  const Case cases[] = {
      {"above the middle", {0, 5, 30, 6}, true},
      {"just past an edge", {22, 1, 30, 3}, true},
      {"off a corner, out of reach of the box though near its centre for its size", {24, 0, 54, 4}, false},
      {"high above", {0, 20, 30, 6}, false},
  };
  for (const Case& c : cases) {
    const RenderPass pass = Build(0, ~0u, false, std::span(&c.light, 1));
    ASSERT_EQ(pass.opaque.size(), 1u) << c.what;
    EXPECT_EQ(pass.opaque[0].pointLit, c.reaches) << c.what;
    EXPECT_EQ(pass.opaque[0].lightMask, c.reaches ? 1u : 0u) << c.what;
  }
}

TEST_F(RenderQueueTest, InstancesOfABatchPoolTheirLights) {
  Add({-3, 0, 20}, red);
  Add({3, 0, 20}, red);
  Add({0, 0, 60}, red);
  const Vector4 lights[] = {{0, 0, 60, 2}, {-3, 0, 21, 2}, {3, 0, 21, 2}, {0, 0, 200, 5}};
  const RenderPass pass = Build(0, ~0u, false, lights);
  ASSERT_EQ(pass.opaque.size(), 1u) << "lit by different lights, they still share their batch";
  EXPECT_EQ(pass.opaque[0].instanceCount, 3u);
  EXPECT_EQ(pass.opaque[0].lightMask, 0b0111u) << "the light beyond them all reaches none";
}

TEST_F(RenderQueueTest, BlendedObjectsComeFarToNearAfterTheRest) {
  auto glass = Material::Create({1, 1, 1, 0.5f}, BlendMode::Transparent);
  Add({0, 0, 10}, glass);
  Add({0, 0, 40}, glass);
  Add({0, 0, 20}, red);
  Add({0, 0, 30}, glass);
  const RenderPass pass = Build();
  EXPECT_EQ(Instances(pass.opaque), 1u);
  ASSERT_EQ(Instances(pass.blended), 3u);
  float previous = 1e9f;
  for (const RenderBatch& b : pass.blended) {
    for (uint32_t i = 0; i < b.instanceCount; ++i) {
      const InstanceData& d = pass.instances[b.firstInstance + i];
      EXPECT_LT(d.rows[11], previous);
      previous = d.rows[11];
      EXPECT_EQ(d.tint[3], 0.5f) << "blended instances keep their alpha";
    }
  }
}

TEST_F(RenderQueueTest, TheShadowViewTakesOpaqueCastersOnly) {
  Add({0, 0, 10}, red);
  Add({0, 0, 12}, red).castShadows = false;
  Add({0, 0, 14}, Material::Create({1, 1, 1, 0.5f}, BlendMode::Transparent));
  Add({0, 0, 16}, Material::Create(Color::Blue()), MeshFactory::Sphere());
  const RenderPass pass = Build(0, ~0u, true);
  EXPECT_EQ(pass.visibleCount, 2);
  EXPECT_EQ(pass.opaque.size(), 2u);  // one per mesh
  EXPECT_TRUE(pass.blended.empty());
  for (const RenderBatch& b : pass.opaque) EXPECT_EQ(b.material, nullptr);
}

}  // namespace
}  // namespace tc::test
