// The renderer's frame: its set-up on the window, the frame's outline (the sun's shadows, then each
// camera), the 2D overlay, screenshots and the swap. The shadows and the camera pass have files of their
// own (RenderSystemShadows.cpp, RenderSystemCamera.cpp); what they share in the GL context is in
// RenderSystemGpu.h.
#include "engine/render/RenderSystem.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <ios>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LightSelection.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSystemGpu.h"
#include "engine/render/Screenshot.h"

namespace tc {

using namespace render;

namespace {
constexpr int kSweepInterval = 120;  // frames between frees of GPU copies whose meshes and pictures are gone
}  // namespace

static_assert(sizeof(InstanceData) == GpuMeshes::kInstanceStride);

RenderSystem::Gpu::~Gpu() {
  if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
  if (shadowFiltered) glDeleteSamplers(1, &shadowFiltered);
  if (shadowNearest) glDeleteSamplers(1, &shadowNearest);
}

GLuint RenderSystem::Gpu::ShadowSampler(GLint filter) {
  GLuint sampler = 0;
  glGenSamplers(1, &sampler);
  glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filter);
  glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter);
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  const float farthest[4] = {1, 1, 1, 1};
  glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, farthest);
  glSamplerParameteri(sampler, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glSamplerParameteri(sampler, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  return sampler;
}

bool RenderSystem::Gpu::Build() {
  // The plainest variant proves the lit shader builds here; the others follow as batches need them.
  if (!Lit(0).ok || !Lit(kPixelLight | kPointLights).ok) return false;
  if (!shadow.Build("shadow", Shaders::kShadowVertex, Shaders::kShadowFragment) || !overlay.Init() ||
      !effects.Init()) {
    return false;
  }
  glGenBuffers(1, &instanceBuffer);
  shadowFiltered = ShadowSampler(GL_LINEAR);
  shadowNearest = ShadowSampler(GL_NEAREST);
  return true;
}

void RenderSystem::Gpu::BindViewTarget() const {
  if (toTarget) {
    target.Bind();
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
}

void RenderSystem::Gpu::UploadInstances(const RenderPass& p) {
  const size_t bytes = p.instances.size() * sizeof(InstanceData);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  // The buffer only grows, so a steady scene writes into the same storage every frame.
  if (bytes > instanceCapacity) {
    instanceCapacity = std::max(bytes, instanceCapacity * 3 / 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
  }
  if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), p.instances.data());
}

RenderSystem::RenderSystem(Window& window) : window_(&window) {}

RenderSystem* RenderSystem::OpenWindow(Engine& engine, const WindowSettings& settings) {
  std::unique_ptr<Window> window = Window::Create(settings);
  if (!window) return nullptr;
  std::unique_ptr<RenderSystem> renderer(new RenderSystem(*window));
  if (!renderer->Init()) return nullptr;  // the renderer is destroyed first, while the context lives
  Window::Adopt(engine, std::move(window));
  return engine.AdoptSystem(std::move(renderer));
}

RenderSystem* RenderSystem::Current() {
  return Engine::HasCurrent() ? Engine::Current().FindSystem<RenderSystem>() : nullptr;
}

bool RenderSystem::Init() {
  gpu_ = std::make_unique<Gpu>();
  if (!gpu_->Build()) {
    Log::Error("renderer: the shaders do not build on this GPU (see the lines above); no picture");
    gpu_.reset();
    return false;
  }
  window_->SetContextClosingListener([this] { ReleaseGpu(); });
  return true;
}

RenderSystem::~RenderSystem() {
  if (gpu_) {
    ReleaseGpu();
    window_->SetContextClosingListener({});
  }
}

void RenderSystem::ReleaseGpu() { gpu_.reset(); }

void RenderSystem::SubmitOverlay(const DrawList2D& list) {
  if (gpu_) gpu_->overlay.Add(list);
}

void RenderSystem::AddOverlaySource(OverlaySource source) {
  if (source) overlaySources_.push_back(std::move(source));
}

void RenderSystem::RequestScreenshot(std::string path, std::function<void(bool)> done) {
  screenshots_.emplace_back(std::move(path), std::move(done));
}

std::optional<Image> RenderSystem::TakeCapture() { return std::exchange(capture_, std::nullopt); }

void RenderSystem::Render() {
  stats_ = {};
  drewThisFrame_ = false;
  if (!gpu_) return;
  const int w = window_->drawableWidth(), h = window_->drawableHeight();
  if (w <= 0 || h <= 0 || window_->minimized()) return;
  const float scale = QualitySettings::current().resolutionScale;
  const int tw = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * scale)));
  const int th = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * scale)));
  gpu_->toTarget = (tw != w || th != h) && gpu_->target.Ensure(tw, th);
  gpu_->BindViewTarget();
  if (gpu_->toTarget) {
    DrawFrame(tw, th);
    gpu_->target.BlitToScreen(w, h);
  } else {
    DrawFrame(w, h);
  }
  drewThisFrame_ = true;
}

void RenderSystem::DrawFrame(int tw, int th) {
  Gpu& g = *gpu_;
  const RenderRegistry& registry = RenderRegistry::Get();

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glFrontFace(GL_CW);  // our faces wind clockwise seen from outside
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);

  const std::vector<Camera*> cameras = Camera::allCameras();
  if (cameras.empty()) {
    glViewport(0, 0, tw, th);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  g.queue.Collect(registry.meshRenderers.items(), poseSource_);

  // --- the sun and its shadow map ---
  const Light* sun = LightSelection::Sun(registry.lights.items());
  const Vector3 sunTravel = sun ? glm::normalize(sun->transform()->forward()) : Vector3(0, -1, 0);
  DrawSunShadows(cameras, sun, sunTravel, tw, th);
  g.BindViewTarget();

  // --- each camera, in depth order ---
  const double now = Time::timeAsDouble();
  for (const Camera* camera : cameras) DrawCamera(*camera, sun, sunTravel, tw, th, now);
  glDisable(GL_SCISSOR_TEST);
}

void RenderSystem::EndFrame() {
  ++frames_;
  if (!gpu_) {
    // Nothing will ever be written: say so rather than leave a caller waiting.
    for (auto& [path, done] : screenshots_) {
      Log::Error("screenshot: no renderer to take '", path, "'");
      if (done) done(false);
    }
    screenshots_.clear();
    return;
  }
  const int w = window_->drawableWidth(), h = window_->drawableHeight();
  std::vector<const DrawList2D*> lists;
  for (const OverlaySource& source : overlaySources_) {
    lists.clear();
    source(lists);
    for (const DrawList2D* list : lists) {
      if (list) gpu_->overlay.Add(*list);
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  stats_.drawCalls += gpu_->overlay.Draw(drewThisFrame_ ? w : 0, h, gpu_->textures);

  if (drewThisFrame_ && (captureRequested_ || !screenshots_.empty())) {
    Image frame = ReadFrame();
    for (auto& [path, done] : screenshots_) {
      const bool ok = Screenshot::WritePng(frame, path);
      if (done) done(ok);
    }
    screenshots_.clear();
    if (captureRequested_) capture_ = std::move(frame);
    captureRequested_ = false;
  }
  if (frames_ % kSweepInterval == 0) {
    gpu_->meshes.Sweep();
    gpu_->textures.Sweep();
  }
  // A driver that refuses something shows it in the first frames; asking every frame costs on phones.
  if (frames_ <= 3) {
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
      Log::Error("renderer: OpenGL reported error 0x", std::hex, error, " while drawing frame ", std::dec,
                 frames_);
    }
  }
  window_->Swap();
}

Image RenderSystem::ReadFrame() const {
  const int w = window_->drawableWidth(), h = window_->drawableHeight();
  Image image(w, h);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<uint8_t> rows(image.pixels.size());
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL's rows start at the bottom; an Image's at the top. The frame is opaque whatever its alpha says.
  const size_t stride = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y) {
    std::copy_n(rows.data() + static_cast<size_t>(h - 1 - y) * stride, stride,
                image.pixels.data() + static_cast<size_t>(y) * stride);
  }
  for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return image;
}

}  // namespace tc
