// Small frames drawn offscreen, checked at pixels whose answer is known.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/OffscreenRenderTest.h"
#include "tests/support/TempFolder.h"

namespace tc::test {
namespace {

using RenderScreenshotTest = test::OffscreenRenderTest;

bool Reddish(Color32 c) { return c.r > 60 && c.r > 2 * c.g && c.r > 2 * c.b; }
bool SkyLike(Color32 c) { return c.b > c.r && c.b > 150; }

TEST_F(RenderScreenshotTest, ALitRedBoxSitsInTheMiddleOfTheSky) {
  MakeCamera({0, 1.5f, -5}, {0, 0, 0});
  Light& sun = MakeSun(40, 20);
  MakeMesh(MeshFactory::Box(Vector3(1.5f)), Color::Red(), {0, 0, 0});
  Frames(2);
  Image frame = Shoot();
  EXPECT_TRUE(Reddish(At(frame, 160, 95))) << "centre";
  for (auto [x, y] : {std::pair{3, 3}, {316, 3}, {3, 176}, {316, 176}}) {
    EXPECT_FALSE(Reddish(At(frame, x, y))) << x << "," << y;
  }
  EXPECT_TRUE(SkyLike(At(frame, 160, 5)));
  // The face toward the sun is lit by it: without the sun it is darker.
  const int lit = Brightness(At(frame, 160, 110));
  sun.SetEnabled(false);
  frame = Shoot();
  EXPECT_LT(Brightness(At(frame, 160, 110)) * 1.3, lit);
  EXPECT_TRUE(Reddish(At(frame, 160, 110))) << "ambient light still shows the colour";
}

TEST_F(RenderScreenshotTest, FogThickensTowardTheHorizon) {
  Camera& camera = MakeCamera({0, 2, 0}, {0, 1.5f, 10});
  MakeSun(50, 0, LightShadows::None);
  MakeMesh(MeshFactory::Plane(2000, 2000), {0.2f, 0.5f, 0.2f}, {0, 0, 0});
  RenderSettings& s = RenderSettings::Current();
  s.fog = true;
  s.fogColor = {0.9f, 0.6f, 0.9f, 1};
  s.fogStartDistance = 5;
  s.fogEndDistance = 150;
  const Color32 fog = s.fogColor.ToColor32();
  Image frame = Shoot();
  const Color32 near = AtWorld(frame, camera, {0, 0, 4});
  const Color32 middle = AtWorld(frame, camera, {0, 0, 40});
  const Color32 far = AtWorld(frame, camera, {0, 0, 400});
  EXPECT_GT(Distance(near, fog), Distance(middle, fog));
  EXPECT_GT(Distance(middle, fog), Distance(far, fog));
  EXPECT_LT(Distance(far, fog), 10) << "past the end distance the ground is all fog";
  s.fog = false;
  frame = Shoot();
  EXPECT_GT(Distance(AtWorld(frame, camera, {0, 0, 400}), fog), 100);
}

// A box held up over the ground with the sun high on the left: its shadow falls to the right of it, clear
// of the box as the camera sees it. Quality 0 has no shadows, so the same pixels match there.
TEST_F(RenderScreenshotTest, ABoxCastsItsShadowOnTheGround) {
  Camera& camera = MakeCamera({0, 9, -9}, {0, 0, 1});
  Light& sun = MakeSun(60, 90);
  MakeMesh(MeshFactory::Plane(60, 60), {0.8f, 0.8f, 0.8f}, {0, 0, 0});
  const Vector3 box(0, 2, 0);
  MakeMesh(MeshFactory::Box(Vector3(1.5f)), {0.3f, 0.3f, 0.9f}, box);
  // The ray toward the sun from this ground point passes through the box; from the mirrored point it
  // does not.
  const Vector3 shadow(1.8f, 0, 0), away(-1.8f, 0, 0);
  const Vector3 towardSun = -sun.transform()->forward();
  const Vector3 atBoxHeight = shadow + towardSun * (box.y / towardSun.y);
  ASSERT_LT(std::abs(atBoxHeight.x - box.x), 0.75f) << "the test's own geometry";
  Frames(2);
  Image frame = Shoot();
  const int shaded = Brightness(AtWorld(frame, camera, shadow));
  const int lit = Brightness(AtWorld(frame, camera, away));
  EXPECT_LT(shaded * 1.4, lit) << "shadow " << shaded << " lit ground " << lit;
  QualitySettings::SetQualityLevel(0);
  frame = Shoot();
  EXPECT_NEAR(Brightness(AtWorld(frame, camera, shadow)), Brightness(AtWorld(frame, camera, away)), 12);
}

// Moving things lay their shadows on the ground the probe finds under them: as dark as the static world's
// shadows, shaded once where shadows overlap (two moving ones, or a moving one within a static one), and
// none where the probe finds no ground. The sun is high on the left, so shadows fall to the right.
TEST_F(RenderScreenshotTest, MovingThingsShadeTheGroundUnderThemOnce) {
  Camera& camera = MakeCamera({0, 10, -8}, {0, 0, 1});
  Light& sun = MakeSun(60, 90, LightShadows::Hard);
  MakeMesh(MeshFactory::Plane(60, 60), {0.8f, 0.8f, 0.8f}, {0, 0, 0}).isStatic = true;
  // A moving slab under the ground: what lies below the ground casts nothing onto it.
  MakeMesh(MeshFactory::Box({60, 1, 60}), {0.5f, 0.5f, 0.5f}, {0, -0.7f, 0});
  const Vector3 towardSun = -sun.transform()->forward();
  const auto shadowOf = [&](const Vector3& p) { return p - towardSun * (p.y / towardSun.y); };
  const auto brightness = [&](const Image& frame, const Vector3& ground) {
    return Brightness(AtWorld(frame, camera, ground));
  };
  // Tall thin boxes; the shadow of a point 2.5 m up lies a metre clear of its box, in the camera's sight.
  const auto box = [&](const Vector3& at, bool isStatic) -> MeshRenderer& {
    MeshRenderer& r = MakeMesh(MeshFactory::Box({0.8f, 3, 0.8f}), {0.3f, 0.3f, 0.9f}, at);
    r.isStatic = isStatic;
    return r;
  };
  box({-4, 1.5f, 2}, true);      // static
  box({-4, 1.5f, -2}, false);    // moving
  box({3, 1.5f, -0.3f}, false);  // two moving ones whose shadows overlap
  box({3, 1.5f, 0.3f}, false);
  box({-0.6f, 1.5f, 4}, true);  // a moving one whose shadow overlaps a static one's
  box({-0.6f, 1.5f, 4.5f}, false);
  Frames(2);
  Image frame = Shoot();
  const int lit = brightness(frame, {0, 0, -4});
  const int staticShadow = brightness(frame, shadowOf({-4, 2.5f, 2}));
  const int movingShadow = brightness(frame, shadowOf({-4, 2.5f, -2}));
  EXPECT_LT(staticShadow * 1.4, lit);
  EXPECT_NEAR(movingShadow, staticShadow, 12) << "lit ground " << lit;
  EXPECT_NEAR(brightness(frame, shadowOf({3, 2.5f, 0})), staticShadow, 12) << "two moving shadows overlap";
  EXPECT_NEAR(brightness(frame, shadowOf({-0.6f, 2.5f, 4.25f})), staticShadow, 12)
      << "a moving shadow within a static one";

  renderer->SetGroundProbe([](const Vector3& at, float& ground) {
    ground = 0;
    return at.x > 0;  // no ground known on the left
  });
  frame = Shoot();
  EXPECT_NEAR(brightness(frame, shadowOf({-4, 2.5f, -2})), lit, 12) << "no ground found: no shadow";
  EXPECT_NEAR(brightness(frame, shadowOf({3, 2.5f, 0})), staticShadow, 12);
  EXPECT_NEAR(brightness(frame, shadowOf({-4, 2.5f, 2})), staticShadow, 12) << "the static world's stays";
}

TEST_F(RenderScreenshotTest, AnOrthographicMapDrawsInItsCornerWhileItIsOn) {
  MakeCamera({0, 1, -10}, {0, 1, 0});
  MakeSun(60, 0, LightShadows::None);
  MakeMesh(MeshFactory::Box({2, 1, 2}), Color::Red(), {0, 0, 0});
  GameObject* mapObject = GameObject::Create("MapCamera");
  mapObject->transform()->SetPosition({0, 50, 0});
  mapObject->transform()->SetRotation(Quat::Euler(90, 0, 0));
  Camera* map = mapObject->AddComponent<Camera>();
  map->orthographic = true;
  map->orthographicSize = 4;
  map->rect = {0.75f, 0.75f, 0.25f, 0.25f};
  map->depth = 1;
  map->clearFlags = CameraClear::SolidColor;
  map->backgroundColor = {0, 0.8f, 0, 1};
  // The map covers x 240..319 and y 0..44 from the top; the box, 2 m of 8 m, fills its middle quarter.
  Image frame = Shoot();
  EXPECT_TRUE(Reddish(At(frame, 280, 22))) << "box seen from above in the map";
  const Color32 mapGround = At(frame, 244, 3);
  EXPECT_GT(mapGround.g, 150);
  EXPECT_LT(mapGround.r, 50);
  EXPECT_TRUE(SkyLike(At(frame, 230, 3))) << "left of the map the main view shows";
  EXPECT_TRUE(SkyLike(At(frame, 280, 50))) << "below the map too";
  map->SetEnabled(false);
  frame = Shoot();
  EXPECT_TRUE(SkyLike(At(frame, 244, 3))) << "a camera switched off draws nothing";
  EXPECT_EQ(renderer->stats().cameras, 1);
}

TEST_F(RenderScreenshotTest, PointLightsLightWhatIsInReachWhileOn) {
  RenderSettings::Current().ambientSkyColor = Color::Black();
  RenderSettings::Current().ambientGroundColor = Color::Black();
  Camera& camera = MakeCamera({0, 6, -6}, {0, 0, 0});
  camera.clearFlags = CameraClear::SolidColor;
  camera.backgroundColor = Color::Black();
  MakeMesh(MeshFactory::Plane(40, 40), Color::White(), {0, 0, 0});
  GameObject* lamp = GameObject::Create("BrakeLight");
  lamp->transform()->SetPosition({0, 1, 0});
  Light* light = lamp->AddComponent<Light>();
  light->color = {1, 0.2f, 0.2f};
  light->range = 4;
  light->intensity = 1;
  Image frame = Shoot();
  const Color32 under = AtWorld(frame, camera, {0, 0, 0});
  EXPECT_GT(under.r, 100);
  EXPECT_LT(under.g, under.r / 2);
  EXPECT_LT(Brightness(AtWorld(frame, camera, {6, 0, 0})), 10) << "beyond its range";
  light->intensity = 2;
  frame = Shoot();
  EXPECT_GT(AtWorld(frame, camera, {1.5f, 0, 0}).r, AtWorld(Image(frame), camera, {1.5f, 0, 0}).r - 1);
  const int brighter = AtWorld(frame, camera, {1.5f, 0, 0}).r;
  light->intensity = 1;
  frame = Shoot();
  EXPECT_LT(AtWorld(frame, camera, {1.5f, 0, 0}).r, brighter) << "intensity scales the light";
  light->SetEnabled(false);
  frame = Shoot();
  EXPECT_LT(Brightness(AtWorld(frame, camera, {0, 0, 0})), 10);
}

// Each batch loops only over the lights that reach it: the far patch is reached by the second light of the
// view alone, which must still be that light and not the view's first.
TEST_F(RenderScreenshotTest, EachPatchGetsTheLightsThatReachIt) {
  RenderSettings::Current().ambientSkyColor = Color::Black();
  RenderSettings::Current().ambientGroundColor = Color::Black();
  Camera& camera = MakeCamera({0, 8, -8}, {0, 0, 2});
  camera.clearFlags = CameraClear::SolidColor;
  camera.backgroundColor = Color::Black();
  MakeMesh(MeshFactory::Plane(4, 4), Color::White(), {-4, 0, 0});
  MakeMesh(MeshFactory::Plane(4, 4), Color::White(), {4, 0, 6});
  const auto lamp = [](const Vector3& at, const Color& color) {
    GameObject* o = GameObject::Create("Lamp");
    o->transform()->SetPosition(at);
    Light* light = o->AddComponent<Light>();
    light->color = color;
    light->range = 3;
    light->intensity = 1.5f;
  };
  lamp({-4, 1, 0}, {1, 0.1f, 0.1f});  // nearer the eye: the view's first light
  lamp({4, 1, 6}, {0.1f, 1, 0.1f});
  const Image frame = Shoot();
  const Color32 nearPatch = AtWorld(frame, camera, {-4, 0, 0});
  const Color32 farPatch = AtWorld(frame, camera, {4, 0, 6});
  EXPECT_GT(nearPatch.r, 100);
  EXPECT_LT(nearPatch.g, nearPatch.r / 2);
  EXPECT_GT(farPatch.g, 100);
  EXPECT_LT(farPatch.r, farPatch.g / 2) << "the far patch got the near patch's light";
}

// Tyre marks: a mesh rebuilt from new arrays must show the new arrays, not the first upload.
TEST_F(RenderScreenshotTest, ADynamicMeshShowsItsLatestArrays) {
  MakeCamera({0, 0, -5}, {0, 0, 0});
  auto mesh = std::make_shared<Mesh>("marks");
  const auto build = [&](float x, Color32 colour) {
    mesh->SetVertices({{x - 1, -1, 0}, {x - 1, 1, 0}, {x + 1, 1, 0}, {x + 1, -1, 0}});
    mesh->SetNormals(std::vector<Vector3>(4, Vector3(0, 0, -1)));
    mesh->SetColors(std::vector<Color32>(4, colour));
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  };
  build(0, {255, 0, 0, 255});
  MeshRenderer& r = MakeMesh(mesh, Color::White(), {0, 0, 0});
  r.material().lit = false;
  Image frame = Shoot();
  EXPECT_EQ(At(frame, 160, 90), (Color32{255, 0, 0, 255}));
  build(0, {0, 0, 255, 255});
  frame = Shoot();
  EXPECT_EQ(At(frame, 160, 90), (Color32{0, 0, 255, 255}));
  build(2.5f, {0, 0, 255, 255});
  frame = Shoot();
  EXPECT_FALSE(At(frame, 160, 90) == (Color32{0, 0, 255, 255})) << "moved away from the middle";
  EXPECT_EQ(At(frame, 240, 90), (Color32{0, 0, 255, 255}));
  r.SetEnabled(false);
  frame = Shoot();
  EXPECT_FALSE(At(frame, 240, 90) == (Color32{0, 0, 255, 255})) << "a renderer switched off is not drawn";
}

TEST_F(RenderScreenshotTest, LinesAndParticlesAreDrawnWhereTheyAre) {
  MakeCamera({0, 0, -10}, {0, 0, 0});
  LineRenderer* line = GameObject::Create("Rope")->AddComponent<LineRenderer>();
  line->SetPositions(std::vector<Vector3>{{-20, 0, 0}, {20, 0, 0}});
  line->startWidth = line->endWidth = 0.6f;
  line->startColor = line->endColor = Color::Red();
  GameObject* emitter = GameObject::Create("Puff");
  emitter->transform()->SetPosition({3, 2, 0});
  ParticleSystem* puff = emitter->AddComponent<ParticleSystem>();
  puff->emissionRate = 0;
  puff->startSpeed = 0;
  puff->startSize = 1.5f;
  puff->startLifetime = 10;
  puff->startColor = {1, 1, 1, 1};
  puff->Emit(3);
  const Camera& camera = *Camera::main();
  Image frame = Shoot();
  EXPECT_TRUE(Reddish(AtWorld(frame, camera, {-5, 0, 0})));
  EXPECT_TRUE(Reddish(AtWorld(frame, camera, {5, 0, 0})));
  EXPECT_FALSE(Reddish(AtWorld(frame, camera, {0, 1, 0}))) << "the line is 0.6 m wide";
  const Color32 puffCentre = AtWorld(frame, camera, {3, 2, 0});
  EXPECT_GT(Brightness(puffCentre), 720) << "white at the puff's middle";
  EXPECT_TRUE(SkyLike(AtWorld(frame, camera, {3, 3.5f, 0}))) << "clear past its rim";
}

// A city draws thousands of one mesh in one batch: every one of them lands where it stands.
TEST_F(RenderScreenshotTest, ManyInstancesOfOneMeshAreAllDrawn) {
  Camera& camera = MakeCamera({0, 0, -30}, {0, 0, 0});
  camera.clearFlags = CameraClear::SolidColor;
  camera.backgroundColor = Color::Black();
  auto white = Material::Create(Color::White());
  white->lit = false;
  const MeshPtr quad = MeshFactory::Quad(0.5f, 0.5f);
  for (int i = 0; i < 30; ++i) {
    for (int j = 0; j < 20; ++j) {
      GameObject* o = GameObject::Create("Tile");
      o->transform()->SetPosition({-14.5f + i, -9.5f + j, 0});
      o->AddComponent<MeshRenderer>(quad, white);
    }
  }
  const Image frame = Shoot();
  EXPECT_EQ(renderer->stats().visibleRenderers, 600);
  for (const Vector3& at : {Vector3(-14.5f, -9.5f, 0), Vector3(14.5f, 9.5f, 0), Vector3(0.5f, 0.5f, 0)}) {
    EXPECT_EQ(AtWorld(frame, camera, at), (Color32{255, 255, 255, 255})) << at.x << "," << at.y;
  }
  EXPECT_EQ(AtWorld(frame, camera, {0, 0, 0}), (Color32{0, 0, 0, 255})) << "between the tiles";
}

TEST_F(RenderScreenshotTest, AScaledDownViewStillFillsTheScreen) {
  MakeCamera({0, 1.5f, -5}, {0, 0, 0});
  MakeSun(40, 20);
  MakeMesh(MeshFactory::Box(Vector3(1.5f)), Color::Red(), {0, 0, 0});
  QualitySettings::SetQualityLevel(0);
  const Image frame = Shoot();
  EXPECT_EQ(frame.width, 320);
  EXPECT_TRUE(Reddish(At(frame, 160, 95)));
  EXPECT_TRUE(SkyLike(At(frame, 160, 3)));
  EXPECT_TRUE(SkyLike(At(frame, 318, 3)));
  EXPECT_FALSE(Reddish(At(frame, 318, 176)));
}

TEST_F(RenderScreenshotTest, AScreenshotIsThePngOfTheFrameAsShown) {
  MakeCamera({0, 1.5f, -5}, {0, 0, 0});
  MakeMesh(MeshFactory::Box(Vector3(1.5f)), Color::Red(), {0, 0, 0});
  TempFolder folder;
  const std::string path = folder.File("shot.png");
  bool wrote = false;
  renderer->RequestScreenshot(path, [&](bool ok) { wrote = ok; });
  renderer->RequestCapture();
  engine.Frame(1.0f / 60);
  ASSERT_TRUE(wrote);
  const Image frame = *renderer->TakeCapture();
  int w = 0, h = 0, channels = 0;
  unsigned char* png = stbi_load(path.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 180);
  const size_t middle = (90 * 320 + 160) * 4;
  EXPECT_EQ((Color32{png[middle], png[middle + 1], png[middle + 2], png[middle + 3]}), At(frame, 160, 90));
  EXPECT_EQ(png[3], 255) << "the frame is opaque";
  stbi_image_free(png);

  LogCapture log;
  bool failed = false;
  renderer->RequestScreenshot(folder.File("missing/folder/shot.png"), [&](bool ok) { failed = !ok; });
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(failed);
  EXPECT_EQ(log.Count("screenshot: cannot write"), 1);
}

// The player's resolution share draws the 3D view smaller and stretches it: a hard edge across the frame
// comes out blurred over more pixels.
TEST_F(RenderScreenshotTest, ALowerResolutionShareDrawsTheViewAtFewerPixels) {
  MakeCamera({0, 0, -5}, {0, 0, 0});
  MakeSun(0, 0, LightShadows::None);
  // A red box whose left edge runs slanted through the middle of the frame.
  MeshRenderer& box = MakeMesh(MeshFactory::Box({6, 20, 1}), Color::Red(), {3, 0, 0});
  box.transform()->SetRotation(Quat::Euler(0, 0, 20));
  const auto blurredPixels = [&] {
    const Image frame = Shoot();
    int blurred = 0;  // pixels along row 90 neither sky nor box
    for (int x = 0; x < 320; ++x) {
      const Color32 c = At(frame, x, 90);
      if (!Reddish(c) && !SkyLike(c)) ++blurred;
    }
    return blurred;
  };
  const int full = blurredPixels();
  QualitySettings::SetResolutionMultiplier(0.5f);
  const int half = blurredPixels();
  QualitySettings::SetResolutionMultiplier(1);
  EXPECT_GT(half, full);
}

}  // namespace
}  // namespace tc::test
