#pragma once
// The renderer: draws the world through every enabled camera (in depth order, each into its viewport),
// then the frame's 2D overlay lists on top, then shows the frame. It runs as an engine system on the
// window's GL context:
//   Render (after LateUpdate)  shadow map, then per camera: opaque batches, moving things' ground shadows,
//                              sky, blended batches, effects
//   EndFrame (after OnGUI)     the 2D lists submitted this frame, screenshots, swap
// Nothing here waits for the GPU except a requested screenshot.
//
// Headless runs have no RenderSystem: the components keep their state and nobody draws them.
//
// The app opens it in one call, RenderSystem::OpenWindow(engine, settings), and for `--screenshot PATH
// --at-frame N` calls RequestScreenshot(PATH, done) before running frame N (settings.offscreen gives a
// picture without a display).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/MathTypes.h"
#include "engine/platform/WindowSettings.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Image.h"

namespace tc {

class Camera;
class Engine;
class Light;
class PoseSource;
class Window;

// What the last frame drew.
struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;         // the 2D overlay's included
  int visibleRenderers = 0;  // summed over cameras
  int shadowCasters = 0;
  int pointLights = 0;  // of the last camera
};

class RenderSystem final : public EngineSystem {
 public:
  // Opens the game window and the renderer on it; the engine owns both. Null, with one error line, when
  // there is no display or no OpenGL 3.3.
  static RenderSystem* OpenWindow(Engine& engine, const WindowSettings& settings = {});
  // The current engine's renderer, or null (headless).
  static RenderSystem* Current();
  ~RenderSystem() override;

  void Render() override;
  void EndFrame() override;

  // --- the 2D overlay ---
  // Copies the list now; drawn at the end of this frame over the 3D view, after lists submitted before it.
  void SubmitOverlay(const DrawList2D& list);
  // Asked at the end of every frame, after OnGUI, for lists to draw after the submitted ones (the UI
  // toolkit registers here). The pointers need only live until the source returns.
  using OverlaySource = std::function<void(std::vector<const DrawList2D*>& lists)>;
  void AddOverlaySource(OverlaySource source);

  // --- screenshots ---
  // Writes this frame, as shown, to a PNG at path at the end of the frame; done (optional) hears whether
  // it worked. A path that cannot be written gives one error line.
  void RequestScreenshot(std::string path, std::function<void(bool ok)> done = {});
  // Keeps this frame's pixels (rows top to bottom) for TakeCapture.
  void RequestCapture() { captureRequested_ = true; }
  std::optional<Image> TakeCapture();

  // Interpolated physics poses; null draws every object where its Transform is.
  void SetPoseSource(const PoseSource* source) { poseSource_ = source; }
  // Where the ground is under a moving thing: given its object's root position (m, world), the height (m)
  // of the ground it stands over, or false when there is none near. Moving things cast their shadows onto
  // that ground; without a probe they cast none (the static world's shadows are drawn all the same).
  using GroundProbe = std::function<bool(const Vector3& at, float& groundHeight)>;
  void SetGroundProbe(GroundProbe probe) { groundProbe_ = std::move(probe); }
  const RenderStats& stats() const { return stats_; }
  Window& window() { return *window_; }

 private:
  struct Gpu;
  explicit RenderSystem(Window& window);
  bool Init();
  void ReleaseGpu();
  void DrawFrame(int targetWidth, int targetHeight);
  // The sun's shadow map for this frame and the moving casters of ground shadows (RenderSystemShadows.cpp).
  void DrawSunShadows(const std::vector<Camera*>& cameras, const Light* sun, const Vector3& sunTravel,
                      int targetWidth, int targetHeight);
  // One camera's pass into its viewport (RenderSystemCamera.cpp); now: s of game time, for the effects.
  void DrawCamera(const Camera& camera, const Light* sun, const Vector3& sunTravel, int targetWidth,
                  int targetHeight, double now);
  Image ReadFrame() const;

  Window* window_;
  std::unique_ptr<Gpu> gpu_;
  const PoseSource* poseSource_ = nullptr;
  GroundProbe groundProbe_;
  std::vector<OverlaySource> overlaySources_;
  std::vector<std::pair<std::string, std::function<void(bool)>>> screenshots_;
  bool captureRequested_ = false;
  std::optional<Image> capture_;
  bool drewThisFrame_ = false;
  RenderStats stats_;
  uint64_t frames_ = 0;
};

}  // namespace tc
