#pragma once
// What the renderer keeps in the GL context, shared by its files: RenderSystem.cpp (the frame, the
// overlay, screenshots), RenderSystemShadows.cpp (the sun's shadow map and the moving things' ground
// shadows) and RenderSystemCamera.cpp (each camera's pass and the lit draws). Private to engine/render.
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/MathTypes.h"
#include "engine/render/CellDrawRanges.h"
#include "engine/render/Color.h"
#include "engine/render/EffectRenderer.h"
#include "engine/render/Frustum.h"
#include "engine/render/GlShader.h"
#include "engine/render/GpuMeshes.h"
#include "engine/render/GpuTextures.h"
#include "engine/render/GroundShadows.h"
#include "engine/render/LitProgramCache.h"
#include "engine/render/Matrix4.h"
#include "engine/render/OverlayRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneTarget.h"
#include "engine/render/Shaders.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/SkyDome.h"

namespace tc {

class Transform;

namespace render {
// m toward the sun beyond the shadowed sphere within which things may still cast into it
inline constexpr float kCasterReach = 120;
inline constexpr GLint kShadowUnit = 1;
// The static world's shadows are kept between frames over a sphere round the eye this much (a fraction of
// its radius) wider than the turning view needs, at as many more texels, so that they stay sharp and are
// drawn again only once the eye has moved that far.
inline constexpr float kShadowMargin = 0.15f;
// px: the largest kept shadow map (its texels grow past it)
inline constexpr float kMaxKeptShadowPx = 2048;
// px on the screen a shadow texel must span for the soft filter to be worth its three extra taps
inline constexpr float kSoftShadowPixels = 1.5f;

// What every lit draw of one camera shares.
struct CameraUniforms {
  Matrix4 viewProj{1.0f};
  Vector3 eye{0.0f};
  Vector3 forward{0, 0, 1};  // unit, world: the way the camera looks
  bool perspective = true;
  Frustum frustum{Matrix4(1.0f)};
  std::array<float, 32> layerCullDistances{};  // m, the camera's
  float softShadowDistance = 0;                // m, RenderView::softShadowDistance
  Vector3 sunToLight{0, 1, 0};
  Color sunColor = Color::Black();  // times intensity
  Shaders::Fog fog;
  int lightCount = 0;
  float lightPosRange[4 * Shaders::kMaxPointLights] = {};
  float lightColor[3 * Shaders::kMaxPointLights] = {};
  float lightSpot[4 * Shaders::kMaxPointLights] = {};
};

}  // namespace render

// Everything that lives in the GL context.
struct RenderSystem::Gpu {
  GpuMeshes meshes;
  GpuTextures textures;
  LitProgramCache litPrograms;
  GlShader shadow;
  SkyDome sky;
  ShadowMap staticShadows;  // static casters only, kept while it still covers the view
  GroundShadows groundShadows;
  // This frame's moving casters within the shadows' reach that have ground under them, each instance's
  // tint slot holding its ground's height (m), and the boxes (m, world) their shadows may lie in.
  RenderPass groundCasters;
  std::vector<Bounds> groundFootprints;
  std::unordered_map<const Transform*, std::optional<float>> groundUnder;  // this frame's probes, by root
  SceneTarget target;
  OverlayRenderer overlay;
  EffectRenderer effects;
  RenderQueue queue;
  RenderPass pass, shadowPass;
  GLuint instanceBuffer = 0;
  // A static cell's stretches of indices for one draw (as ranges, then as GL's counts and byte offsets),
  // kept to spare allocations.
  std::vector<CellDrawRange> stretches;
  std::vector<GLsizei> stretchCounts;
  std::vector<const void*> stretchOffsets;
  size_t instanceCapacity = 0;  // bytes
  bool toTarget = false;  // this frame's 3D view goes to `target` (a scaled-down view), else to the screen

  // What staticShadows holds.
  struct ShadowCache {
    bool valid = false;
    Vector3 centre{0.0f};  // m, the sphere it covers
    float radius = 0;      // m
    Vector3 sunTravel{0.0f};
    int sizePx = 0;
    uint32_t layerMask = 0;
    uint64_t staticVersion = 0;
    Matrix4 lightViewProj{1.0f};
    int casters = 0;
  } shadowCache;

  // This frame's shadow map.
  GLuint shadowTexture = 0;
  int shadowSizePx = 0;
  int shadowMode = 0;          // 0 none, 1 hard, 2 soft
  Vector3 shadowCentre{0.0f};  // m, the sphere it covers
  float shadowRadius = 0;      // m
  Matrix4 shadowMatrix{1.0f};
  float shadowTexelWorld = 0;  // m

  render::CameraUniforms camera;
  uint64_t cameraStamp = 0;

  // How the lit shader reads the shadow map: filtered where a texel spans pixels enough for its edge to
  // show, one nearest texel beyond (a quarter of the fetches). Off the map's square both read the border,
  // which lets the sun through.
  GLuint shadowFiltered = 0, shadowNearest = 0;

  using Runs = CellRuns;

  ~Gpu();
  static GLuint ShadowSampler(GLint filter);
  bool Build();
  void BindViewTarget() const;
  void UploadInstances(const RenderPass& p);

  // --- drawing (RenderSystemCamera.cpp) ---
  // Binds the batch's mesh with its instances and draws it; false when the mesh has nothing to draw. For a
  // static cell, runs (when given) says which of its runs of triangles to draw, and the filter which of
  // their pieces.
  bool DrawBatch(const RenderBatch& b, const Runs* runs = nullptr, const PieceFilter& filter = {});
  LitProgram& Lit(int variant) { return litPrograms.Get(variant); }
  // Makes the variant current, with this camera's shared uniforms.
  LitProgram& UseLit(int variant);
  // The camera's point lights in mask (bit i: light i) for the next draws with p: a pixel pays for each light
  // it loops over, so a batch loops only over those that reach it.
  void UseLights(const LitProgram& p, uint32_t mask);
  // False when the batch's shader variant does not build here. The sky's colours are final: no fog, no
  // depth written.
  // sunless: drawn again without the sun over pixels a moving thing's shadow has marked, leaving depth as
  // it is.
  bool DrawLit(const RenderBatch& b, bool isSky = false, bool sunless = false);

  // --- the sun's shadows (RenderSystemShadows.cpp) ---
  // The casters in shadowPass into the bound shadow map, for light travelling along sunTravel.
  void DrawCasters(const Matrix4& lightViewProj, const Vector3& sunTravel, RenderStats& stats);
  // The sun's shadows over the sphere (centre, radius in m) for light travelling along sunTravel. The static
  // casters' map is drawn again only when it no longer covers the sphere, the sun turned, the static world
  // changed or the quality asks for another size. False when the GPU refuses the map.
  bool DrawShadows(const Vector3& eye, const Vector3& centre, float radius, const Vector3& sunTravel,
                   uint32_t layerMask, int mapSizePx, RenderStats& stats);
  // The moving casters whose shadows may fall where the shadow map reaches, each on the ground the probe
  // finds under its object (one probe per object and frame); those with no ground under them are left out.
  void GatherGroundCasters(uint32_t layerMask, const Vector3& sunTravel, const GroundProbe& probe,
                           RenderStats& stats);
};

}  // namespace tc
