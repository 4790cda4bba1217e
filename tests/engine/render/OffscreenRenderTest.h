#pragma once
// Renders small frames offscreen (SDL's offscreen video driver: GL through EGL, no display) and reads
// their pixels back. Tests skip, saying why, when this machine has no offscreen OpenGL 3.3.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "tests/support/EngineTest.h"

namespace tc::test {

class OffscreenRenderTest : public EngineTest {
 protected:
  void SetUp() override {
    RenderSettings::Reset();
    QualitySettings::SetQualityLevel(2);
    const auto [width, height] = FrameSize();
    Open(width, height);
  }
  virtual std::pair<int, int> FrameSize() const { return {320, 180}; }  // px
  void TearDown() override {
    RenderSettings::Reset();
    QualitySettings::SetQualityLevel(2);
  }

  // Opens the renderer at the size; the test is skipped when that cannot be done here.
  void Open(int width, int height) {
    WindowSettings settings;
    settings.offscreen = true;
    settings.vsync = false;
    settings.width = width;
    settings.height = height;
    renderer = RenderSystem::OpenWindow(engine, settings);
    if (!renderer) {
      GTEST_SKIP()
          << "no offscreen OpenGL 3.3 on this machine (SDL offscreen driver, EGL): nothing to render";
    }
    // The scenes here stand on level ground at height 0.
    renderer->SetGroundProbe([](const Vector3&, float& ground) {
      ground = 0;
      return true;
    });
  }

  // Writes the frame as a PNG where the environment variable names a path (to look at what a test saw).
  static void Save(const Image& frame, const char* variable) {
    if (const char* path = std::getenv(variable)) {
      EXPECT_TRUE(Screenshot::WritePng(frame, path)) << path;
    }
  }

  // The next frame's pixels, rows from the top.
  Image Shoot() {
    renderer->RequestCapture();
    engine.Frame(1.0f / 60);
    std::optional<Image> image = renderer->TakeCapture();
    if (!image) {
      ADD_FAILURE() << "the frame was not captured";
      return Image(1, 1);
    }
    return std::move(*image);
  }

  Camera& MakeCamera(const Vector3& at, const Vector3& lookAt) {
    GameObject* o = GameObject::Create("Camera");
    o->SetTag("MainCamera");
    o->transform()->SetPosition(at);
    o->transform()->LookAt(lookAt);
    return *o->AddComponent<Camera>();
  }
  Light& MakeSun(float pitch, float yaw, LightShadows shadows = LightShadows::Soft) {
    GameObject* o = GameObject::Create("Sun");
    o->transform()->SetRotation(Quat::Euler(pitch, yaw, 0));
    Light* l = o->AddComponent<Light>();
    l->type = LightType::Directional;
    l->shadows = shadows;
    return *l;
  }
  MeshRenderer& MakeMesh(MeshPtr mesh, const Color& color, const Vector3& at) {
    GameObject* o = GameObject::Create("Mesh");
    o->transform()->SetPosition(at);
    return *o->AddComponent<MeshRenderer>(std::move(mesh), Material::Create(color));
  }

  // Pixel at (x, y) counted from the top-left, as the picture is stored.
  static Color32 At(const Image& image, int x, int y) { return image.At(x, y); }
  // Pixel where a world point lands on the screen.
  Color32 AtWorld(const Image& image, const Camera& camera, const Vector3& world) const {
    const Vector3 s = camera.WorldToScreenPoint(world);
    return image.At(static_cast<int>(s.x), image.height - 1 - static_cast<int>(s.y));
  }
  static int Brightness(Color32 c) { return c.r + c.g + c.b; }
  static int Distance(Color32 a, Color32 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  }

  RenderSystem* renderer = nullptr;
};

}  // namespace tc::test
