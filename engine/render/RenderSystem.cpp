#include "engine/render/RenderSystem.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <ios>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectRenderer.h"
#include "engine/render/GlShader.h"
#include "engine/render/GpuMeshes.h"
#include "engine/render/GpuTextures.h"
#include "engine/render/GroundShadows.h"
#include "engine/render/Light.h"
#include "engine/render/LightSelection.h"
#include "engine/render/OverlayRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneTarget.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Shaders.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/SkyDome.h"

namespace tc {
namespace {

// m toward the sun beyond the shadowed sphere within which things may still cast into it
constexpr float kCasterReach = 120;
constexpr int kSweepInterval = 120;  // frames between frees of GPU copies whose meshes and pictures are gone
constexpr GLint kShadowUnit = 1;
// The static world's shadows are kept between frames over a sphere round the eye this much (a fraction of
// its radius) wider than the turning view needs, at as many more texels, so that they stay sharp and are
// drawn again only once the eye has moved that far.
constexpr float kShadowMargin = 0.15f;
// px: the largest kept shadow map (its texels grow past it)
constexpr float kMaxKeptShadowPx = 2048;
// px on the screen a shadow texel must span for the soft filter to be worth its three extra taps
constexpr float kSoftShadowPixels = 1.5f;

void SetColor3(GLint location, const Color& c, float scale = 1) {
  glUniform3f(location, c.r * scale, c.g * scale, c.b * scale);
}

// The camera whose view the shadow map covers: the main camera if it is a perspective one, else the first
// perspective camera.
const Camera* ShadowFocus(const std::vector<Camera*>& cameras) {
  const Camera* main = Camera::main();
  if (main && !main->orthographic) return main;
  for (const Camera* c : cameras) {
    if (!c->orthographic) return c;
  }
  return nullptr;
}

const Material& SkyMaterial() {
  static const Material material = [] {
    Material m;
    m.lit = false;
    m.cullBackFaces = false;  // seen from inside
    return m;
  }();
  return material;
}

Shaders::Fog FogFor(const Camera& camera) {
  const RenderSettings& s = RenderSettings::Current();
  Shaders::Fog fog;
  // Maps look straight down from far above: fog would hide the whole picture.
  if (!s.fog || camera.orthographic) return fog;
  fog.mode = s.fogMode == FogMode::Linear ? 1 : (s.fogMode == FogMode::Exponential ? 2 : 3);
  const float span = s.fogEndDistance - s.fogStartDistance;
  // No span: a wall of fog at the end distance.
  fog.start = span > 0 ? s.fogStartDistance : s.fogEndDistance;
  fog.inverseSpan = span > 0 ? 1 / span : 1e6f;
  fog.density = s.fogDensity;
  fog.color[0] = s.fogColor.r;
  fog.color[1] = s.fogColor.g;
  fog.color[2] = s.fogColor.b;
  return fog;
}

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

// Which pieces of a static cell's runs a draw takes: those the frustum may see (all without one), facing
// eye when one is given (a perspective view's), and when within is given only those that reach one of its
// boxes (m, world).
struct PieceFilter {
  const Frustum* frustum = nullptr;
  const Vector3* eye = nullptr;
  const std::vector<Bounds>* within = nullptr;
  // Pieces wholly farther than reach (m; 0: no limit) from `from` (m, world) are left out too, and so are
  // those that come within beyond (m; 0: none) of it.
  float reach = 0;
  Vector3 from{0.0f};
  float beyond = 0;
};

// The lit shader's variants, by what a batch needs.
enum LitVariant {
  kTextured = 1,
  kVertexColors = 2,
  kPixelLight = 4,
  kShadows = 8,
  kSoftShadows = 16,
  kPointLights = 32,
  kUnlit = 64,
  kFogShift = 7,  // two bits: the fog mode
  kFlatColors = 512,
  kFlatLight = 1024,
  kWorldSpace = 2048,
};

// One variant of the lit shader with its uniform locations.
struct LitProgram {
  GlShader shader;
  bool ok = false;
  GLint viewProj = -1, emission = -1, texTransform = -1, texture = -1, cameraPos = -1, sunToLight = -1,
        sunColor = -1, ambientSky = -1, ambientGround = -1, shadowMatrix = -1, shadowNormalOffset = -1,
        shadowMap = -1, shadowTexel = -1, lightCount = -1, lightPosRange = -1, lightColor = -1,
        lightSpot = -1;
  uint64_t cameraStamp = 0;  // which camera pass its shared uniforms were last set for

  void Build(int variant) {
    std::string defines;
    if (variant & kTextured) defines += "#define TC_TEXTURED\n";
    if (variant & kVertexColors) defines += "#define TC_VERTEX_COLOR\n";
    if (variant & kFlatColors) defines += "#define TC_FLAT_COLOR\n";
    if (variant & kFlatLight) defines += "#define TC_FLAT_LIGHT\n";
    if (variant & kWorldSpace) defines += "#define TC_WORLD_SPACE\n";
    if (variant & kPixelLight) defines += "#define TC_PIXEL_LIGHT\n";
    if (variant & kShadows) defines += "#define TC_SHADOWS\n";
    if (variant & kSoftShadows) defines += "#define TC_SOFT_SHADOWS\n";
    if (variant & kPointLights) defines += "#define TC_POINT_LIGHTS\n";
    if (variant & kUnlit) defines += "#define TC_UNLIT\n";
    defines += Shaders::FogDefines((variant >> kFogShift) & 3);
    ok = shader.Build("lit", Shaders::kLitVertex, Shaders::kLitFragment, defines);
    if (!ok) return;
    const auto at = [&](const char* name) { return shader.Uniform(name); };
    viewProj = at("uViewProj"), emission = at("uEmission"), texTransform = at("uTexTransform");
    texture = at("uTexture"), cameraPos = at("uCameraPos"), sunToLight = at("uSunToLight");
    sunColor = at("uSunColor"), ambientSky = at("uAmbientSky"), ambientGround = at("uAmbientGround");
    shadowMatrix = at("uShadowMatrix"), shadowNormalOffset = at("uShadowNormalOffset");
    shadowMap = at("uShadowMap"), shadowTexel = at("uShadowTexel"), lightCount = at("uLightCount");
    lightPosRange = at("uLightPosRange"), lightColor = at("uLightColor"), lightSpot = at("uLightSpot");
  }
};

}  // namespace

// Everything that lives in the GL context.
struct RenderSystem::Gpu {
  GpuMeshes meshes;
  GpuTextures textures;
  std::map<int, std::unique_ptr<LitProgram>> litPrograms;  // by variant, built when first needed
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
  // A static cell's stretches of indices for one draw (counts, byte offsets), kept to spare allocations.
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

  CameraUniforms camera;
  uint64_t cameraStamp = 0;

  // How the lit shader reads the shadow map: filtered where a texel spans pixels enough for its edge to
  // show, one nearest texel beyond (a quarter of the fetches). Off the map's square both read the border,
  // which lets the sun through.
  GLuint shadowFiltered = 0, shadowNearest = 0;

  ~Gpu() {
    if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
    if (shadowFiltered) glDeleteSamplers(1, &shadowFiltered);
    if (shadowNearest) glDeleteSamplers(1, &shadowNearest);
  }

  static GLuint ShadowSampler(GLint filter) {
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

  bool Build() {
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

  void BindViewTarget() const {
    if (toTarget) {
      target.Bind();
    } else {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
  }

  void UploadInstances(const RenderPass& p) {
    const size_t bytes = p.instances.size() * sizeof(InstanceData);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // The buffer only grows, so a steady scene writes into the same storage every frame.
    if (bytes > instanceCapacity) {
      instanceCapacity = std::max(bytes, instanceCapacity * 3 / 2);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), p.instances.data());
  }

  using Runs = std::array<bool, StaticBatches::kRuns>;

  // Binds the batch's mesh with its instances and draws it; false when the mesh has nothing to draw. For a
  // static cell, runs (when given) says which of its runs of triangles to draw, and the filter which of
  // their pieces.
  bool DrawBatch(const RenderBatch& b, const Runs* runs = nullptr, const PieceFilter& filter = {}) {
    const GpuMeshes::Buffers& buffers = meshes.Get(*b.mesh);
    if (buffers.indexCount == 0) return false;
    glBindVertexArray(buffers.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    GpuMeshes::PointInstances(static_cast<size_t>(b.firstInstance) * GpuMeshes::kInstanceStride);
    if (!runs || !b.cell || b.instanceCount != 1 ||
        static_cast<size_t>(buffers.indexCount) != b.cell->mesh->triangles().size()) {
      glDrawElementsInstanced(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(b.instanceCount));
      return true;
    }
    // One stretch of indices per run of neighbouring pieces drawn, all in one call; a plain draw reads
    // instance 0.
    const StaticBatches::Cell& cell = *b.cell;
    stretchCounts.clear();
    stretchOffsets.clear();
    uint32_t end = ~0u;  // the index after the last stretch
    for (size_t i = 0; i < runs->size(); ++i) {
      if (!(*runs)[i]) continue;
      const StaticBatches::FacingRun& run = cell.runs[i];
      for (uint32_t p = run.firstPiece; p < run.firstPiece + run.pieceCount; ++p) {
        const StaticBatches::Piece& piece = cell.pieces[p];
        if (filter.frustum ? !cell.ShowsPiece(i, piece, *filter.frustum, filter.eye)
                           : piece.indexCount == 0) {
          continue;
        }
        if (filter.reach > 0 || filter.beyond > 0) {
          const float distance2 = piece.bounds.SqrDistance(filter.from);  // m^2
          if (filter.reach > 0 && distance2 > filter.reach * filter.reach) continue;
          if (filter.beyond > 0 && distance2 <= filter.beyond * filter.beyond) continue;
        }
        if (filter.within && std::none_of(filter.within->begin(), filter.within->end(),
                                          [&](const Bounds& box) { return box.Intersects(piece.bounds); })) {
          continue;
        }
        if (piece.firstIndex == end) {
          stretchCounts.back() += static_cast<GLsizei>(piece.indexCount);
        } else {
          stretchCounts.push_back(static_cast<GLsizei>(piece.indexCount));
          stretchOffsets.push_back(
              reinterpret_cast<const void*>(static_cast<size_t>(piece.firstIndex) * sizeof(uint32_t)));
        }
        end = piece.firstIndex + piece.indexCount;
      }
    }
    if (!stretchCounts.empty()) {
      glMultiDrawElements(GL_TRIANGLES, stretchCounts.data(), GL_UNSIGNED_INT, stretchOffsets.data(),
                          static_cast<GLsizei>(stretchCounts.size()));
    }
    return true;
  }

  // The casters in shadowPass into the bound shadow map, for light travelling along sunTravel.
  void DrawCasters(const Matrix4& lightViewProj, const Vector3& sunTravel, RenderStats& stats) {
    if (shadowPass.opaque.empty()) return;
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    // The light's view is not mirrored like a camera's, so with our clockwise front faces the faces turned
    // toward the sun are culled here: the map holds the far sides of closed meshes, a lit face never
    // shadows itself, and the ground (one-sided, facing up) casts nothing. The offset covers the rest.
    glEnable(GL_CULL_FACE);
    shadow.Use();
    glUniformMatrix4fv(shadow.Uniform("uLightViewProj"), 1, GL_FALSE, &lightViewProj[0][0]);
    UploadInstances(shadowPass);
    const Frustum frustum(lightViewProj);
    for (const RenderBatch& b : shadowPass.opaque) {
      // A static cell draws the pieces inside the map, of the runs not turned toward the sun (culled here).
      Runs runs{};
      if (b.cell) {
        const Runs toward = b.cell->RunsFacingAway(sunTravel);
        for (size_t i = 0; i < runs.size(); ++i) runs[i] = !toward[i];
      }
      stats.drawCalls += DrawBatch(b, b.cell ? &runs : nullptr, {&frustum}) ? 1 : 0;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
  }

  // The sun's shadows over the sphere (centre, radius in m) for light travelling along sunTravel. The static
  // casters' map is drawn again only when it no longer covers the sphere, the sun turned, the static world
  // changed or the quality asks for another size. False when the GPU refuses the map.
  bool DrawShadows(const Vector3& eye, const Vector3& centre, float radius, const Vector3& sunTravel,
                   uint32_t layerMask, int mapSizePx, RenderStats& stats) {
    ShadowCache& c = shadowCache;
    // The kept map covers the view's sphere however the eye turns (a sphere round the eye reaching past
    // it), with as many more texels as keep the view's shadows as sharp: a camera that swings round its
    // target then draws it again only once it has moved the margin.
    const float reach = glm::distance(eye, centre) + radius;  // m
    // Multiples of 16 px suit the rasterizer's tiles.
    const float wanted =
        static_cast<float>(mapSizePx) * (1 + kShadowMargin) * reach / std::max(radius, 1e-3f);
    const int sizePx = (static_cast<int>(std::lround(std::min(wanted, kMaxKeptShadowPx))) + 15) / 16 * 16;
    const uint64_t staticVersion = queue.staticBatches().version();
    const bool covered = c.valid && c.sizePx == sizePx && c.layerMask == layerMask &&
                         c.staticVersion == staticVersion && glm::dot(c.sunTravel, sunTravel) > 0.999999f &&
                         glm::distance(c.centre, centre) + radius <= c.radius;
    if (!covered) {
      c.valid = false;
      if (!staticShadows.Ensure(sizePx)) return false;
      c.centre = eye;
      c.radius = reach * (1 + kShadowMargin);
      c.sunTravel = sunTravel;
      c.sizePx = sizePx;
      c.layerMask = layerMask;
      c.staticVersion = staticVersion;
      c.lightViewProj = ShadowMap::Fit(c.centre, c.radius, sunTravel, sizePx, kCasterReach);
      RenderView view{Frustum(c.lightViewProj), c.centre - sunTravel * (c.radius + kCasterReach), 0,
                      layerMask, true};
      view.movers = Movers::StaticOnly;
      queue.Build(view, shadowPass);
      staticShadows.Begin();
      DrawCasters(c.lightViewProj, sunTravel, stats);
      c.casters = shadowPass.visibleCount;
      c.valid = true;
    }
    stats.shadowCasters = c.casters;
    Matrix4 toTexture(0.5f);  // clip space -1..1 to texture space 0..1
    toTexture[3] = Vector4(0.5f, 0.5f, 0.5f, 1.0f);
    shadowMatrix = toTexture * c.lightViewProj;
    shadowTexelWorld = 2 * c.radius / static_cast<float>(sizePx);
    shadowTexture = staticShadows.texture();
    shadowSizePx = sizePx;
    return true;
  }

  // The moving casters whose shadows may fall where the shadow map reaches, each on the ground the probe
  // finds under its object (one probe per object and frame); those with no ground under them are left out.
  void GatherGroundCasters(uint32_t layerMask, const Vector3& sunTravel, const GroundProbe& probe,
                           RenderStats& stats) {
    groundCasters.Clear();
    groundFootprints.clear();
    groundUnder.clear();
    if (!probe) return;
    const ShadowCache& c = shadowCache;
    RenderView moving{Frustum(c.lightViewProj), c.centre - sunTravel * (c.radius + kCasterReach), 0,
                      layerMask, true};
    moving.movers = Movers::MovingOnly;
    queue.Build(moving, shadowPass);
    stats.shadowCasters += shadowPass.visibleCount;
    groundCasters.visibleCount = shadowPass.visibleCount;
    for (const RenderBatch& b : shadowPass.opaque) {
      bool open = false;
      for (uint32_t i = b.firstInstance; i < b.firstInstance + b.instanceCount; ++i) {
        const Transform* root = shadowPass.casterRoots[i];
        auto [at, added] = groundUnder.try_emplace(root);
        if (added) {
          float height = 0;
          if (root && probe(root->position(), height)) at->second = height;
        }
        if (!at->second) continue;
        if (!open) {
          groundCasters.opaque.push_back(b);
          groundCasters.opaque.back().firstInstance = static_cast<uint32_t>(groundCasters.instances.size());
          groundCasters.opaque.back().instanceCount = 0;
          open = true;
        }
        const float ground = *at->second;
        InstanceData instance = shadowPass.instances[i];
        instance.tint[0] = ground;
        groundCasters.instances.push_back(instance);
        // The caster's box swept along the sun's rays down to its ground, and a little under it.
        const Bounds& box = shadowPass.casterBounds[i];
        Bounds footprint = box;
        const float drop = std::max(box.max().y - ground, 0.0f) / std::max(-sunTravel.y, 0.05f);
        footprint.Encapsulate(Bounds(box.center + sunTravel * drop, box.size()));
        footprint.Encapsulate(Vector3(box.center.x, ground - 0.5f, box.center.z));
        groundFootprints.push_back(footprint);
        ++groundCasters.opaque.back().instanceCount;
      }
    }
  }

  LitProgram& Lit(int variant) {
    std::unique_ptr<LitProgram>& p = litPrograms[variant];
    if (!p) {
      p = std::make_unique<LitProgram>();
      p->Build(variant);
    }
    return *p;
  }

  // Makes the variant current, with this camera's shared uniforms.
  LitProgram& UseLit(int variant) {
    LitProgram& p = Lit(variant);
    if (!p.ok) return p;
    p.shader.Use();
    if (p.cameraStamp == cameraStamp) return p;
    p.cameraStamp = cameraStamp;
    const CameraUniforms& c = camera;
    const RenderSettings& settings = RenderSettings::Current();
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &c.viewProj[0][0]);
    glUniform3f(p.cameraPos, c.eye.x, c.eye.y, c.eye.z);
    glUniform3f(p.sunToLight, c.sunToLight.x, c.sunToLight.y, c.sunToLight.z);
    SetColor3(p.sunColor, c.sunColor);
    SetColor3(p.ambientSky, settings.ambientSkyColor);
    SetColor3(p.ambientGround, settings.ambientGroundColor);
    if (variant & kShadows) {
      glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, &shadowMatrix[0][0]);
      glUniform1f(p.shadowNormalOffset, shadowTexelWorld * 1.5f);
      glUniform1f(p.shadowTexel, 1.0f / static_cast<float>(std::max(shadowSizePx, 1)));
      glUniform1i(p.shadowMap, kShadowUnit);
    }
    glUniform1i(p.texture, 0);
    if (c.fog.mode != 0) p.shader.SetFog(c.fog);
    return p;
  }

  // The camera's point lights in mask (bit i: light i) for the next draws with p: a pixel pays for each light
  // it loops over, so a batch loops only over those that reach it.
  void UseLights(const LitProgram& p, uint32_t mask) {
    const CameraUniforms& c = camera;
    float posRange[4 * Shaders::kMaxPointLights], color[3 * Shaders::kMaxPointLights],
        spot[4 * Shaders::kMaxPointLights];
    int count = 0;
    for (int i = 0; i < c.lightCount; ++i) {
      if (!(mask & (1u << i))) continue;
      std::copy_n(c.lightPosRange + 4 * i, 4, posRange + 4 * count);
      std::copy_n(c.lightColor + 3 * i, 3, color + 3 * count);
      std::copy_n(c.lightSpot + 4 * i, 4, spot + 4 * count);
      ++count;
    }
    glUniform1i(p.lightCount, count);
    if (count == 0) return;
    glUniform4fv(p.lightPosRange, count, posRange);
    glUniform3fv(p.lightColor, count, color);
    glUniform4fv(p.lightSpot, count, spot);
  }

  // False when the batch's shader variant does not build here. The sky's colours are final: no fog, no
  // depth written.
  // sunless: drawn again without the sun over pixels a moving thing's shadow has marked, leaving depth as
  // it is.
  bool DrawLit(const RenderBatch& b, bool isSky = false, bool sunless = false) {
    const Material& m = *b.material;
    const GpuMeshes::Buffers& buffers = meshes.Get(*b.mesh);
    if (buffers.indexCount == 0) return false;
    const GLuint texture = textures.Get(m.mainTexture);
    int variant = (texture ? kTextured : 0) | (buffers.vertexColors ? kVertexColors : 0) |
                  (isSky ? 0 : camera.fog.mode << kFogShift) |
                  (b.cell && b.cell->flatColours && buffers.vertexColors ? kFlatColors : 0) |
                  (b.cell && b.cell->flatNormals ? kFlatLight : 0) | (b.cell ? kWorldSpace : 0);
    if (!m.lit) {
      variant |= kUnlit;
    } else {
      if (b.receiveShadows && shadowMode > 0 && !sunless) {
        variant |= kShadows | (shadowMode >= 2 && b.softShadows ? kSoftShadows : 0);
      }
      if (b.pointLit && camera.lightCount > 0) variant |= kPixelLight | kPointLights;
      if (!m.cullBackFaces) variant |= kPixelLight;
    }
    if (m.cullBackFaces) {
      glEnable(GL_CULL_FACE);
    } else {
      glDisable(GL_CULL_FACE);
    }
    switch (m.blend) {
      case BlendMode::Opaque:
        glDisable(GL_BLEND);
        glDepthMask(isSky || sunless ? GL_FALSE : GL_TRUE);
        break;
      case BlendMode::Transparent:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        glDepthMask(GL_FALSE);
        break;
      case BlendMode::Additive:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        glDepthMask(GL_FALSE);
        break;
    }
    // filtered: the shadow look-ups read the filtering sampler (nearer than softShadowDistance).
    const auto use = [&](int v, bool filtered) -> bool {
      LitProgram& p = UseLit(v);
      if (!p.ok) return false;
      if (v & kPointLights) UseLights(p, b.lightMask);
      if (v & kShadows) glBindSampler(kShadowUnit, filtered ? shadowFiltered : shadowNearest);
      SetColor3(p.emission, m.emission);
      if (texture) {
        glUniform4f(p.texTransform, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                    m.mainTextureOffset.y);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glBindSampler(0, textures.Sampler(true, m.mainTexture->filterLinear));
      }
      return true;
    };
    if (!b.cell) return use(variant, b.softShadows) && DrawBatch(b);
    // A static cell leaves out the runs that face away from the eye (back faces, culled anyway; from an
    // orthographic map also those seen edge on),
    // and draws those that face away from the sun without the shadow look-up: the sun adds nothing there.
    Runs shown;
    shown.fill(true);
    if (m.cullBackFaces) {
      shown = camera.perspective ? b.cell->FacingRuns(camera.eye) : b.cell->RunsFacingView(camera.forward);
    }
    if (sunless) {
      // A moving thing's shadow lies on level ground: only faces turned up (and the slanted rest) hold it.
      for (size_t i = 0; i + 1 < shown.size(); ++i) shown[i] = shown[i] && i == StaticBatches::kRunUp;
    }
    // Drawn again without the sun, only the pieces under some moving thing's shadow.
    const PieceFilter filter{&camera.frustum, camera.perspective ? &camera.eye : nullptr,
                             sunless ? &groundFootprints : nullptr,
                             camera.layerCullDistances[static_cast<size_t>(b.cell->layer & 31)], camera.eye};
    if (!(variant & kShadows)) return use(variant, b.softShadows) && DrawBatch(b, &shown, filter);
    const Runs dark = b.cell->RunsFacingAway(camera.sunToLight);
    Runs lit = shown, unlit = shown;
    bool anyUnlit = false;
    for (size_t i = 0; i < shown.size(); ++i) {
      lit[i] = shown[i] && !dark[i];
      unlit[i] = shown[i] && dark[i];
      anyUnlit = anyUnlit || (unlit[i] && b.cell->runs[i].indexCount > 0);
    }
    if (!use(variant, b.softShadows)) return false;
    if (variant & kSoftShadows) {
      // Filtered edges only as far as a shadow texel still spans pixels enough to show them; the cell's
      // farther pieces take one tap.
      PieceFilter nearer = filter, farther = filter;
      nearer.reach =
          filter.reach > 0 ? std::min(filter.reach, camera.softShadowDistance) : camera.softShadowDistance;
      farther.beyond = camera.softShadowDistance;
      DrawBatch(b, &lit, nearer);
      if (use(variant & ~kSoftShadows, false)) DrawBatch(b, &lit, farther);
    } else {
      DrawBatch(b, &lit, filter);
    }
    if (anyUnlit && use(variant & ~(kShadows | kSoftShadows), b.softShadows)) DrawBatch(b, &unlit, filter);
    return true;
  }
};

static_assert(sizeof(InstanceData) == GpuMeshes::kInstanceStride);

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
  const QualityLevel& q = QualitySettings::current();
  const RenderRegistry& registry = RenderRegistry::Get();
  const RenderSettings& settings = RenderSettings::Current();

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
  g.shadowMode = 0;
  const Camera* focus = ShadowFocus(cameras);
  const int wantedMode = sun ? std::min(static_cast<int>(sun->shadows), static_cast<int>(q.shadows)) : 0;
  if (wantedMode > 0 && focus && q.shadowDistance > 0) {
    int r[4];
    focus->PixelRect(tw, th, r);
    const float aspect = r[3] > 0 ? static_cast<float>(r[2]) / static_cast<float>(r[3]) : 1.0f;
    const Transform* ft = focus->transform();
    Vector3 centre;
    float radius;
    ShadowMap::ViewSphere(ft->position(), ft->forward(), focus->fieldOfView, aspect,
                          std::min(q.shadowDistance, focus->farClipPlane), centre, radius);
    if (g.DrawShadows(ft->position(), centre, radius, sunTravel, focus->cullingMask, q.shadowMapSize,
                      stats_)) {
      g.shadowMode = wantedMode;
      g.shadowCentre = centre;
      g.shadowRadius = radius;
    }
  }
  if (g.shadowMode > 0) {
    g.GatherGroundCasters(focus->cullingMask, sunTravel, groundProbe_, stats_);
  } else {
    g.groundCasters.Clear();
  }
  g.BindViewTarget();

  // --- each camera, in depth order ---
  const double now = Time::timeAsDouble();
  for (const Camera* camera : cameras) {
    int r[4];
    camera->PixelRect(tw, th, r);
    if (r[2] <= 0 || r[3] <= 0) continue;
    ++stats_.cameras;
    glViewport(r[0], r[1], r[2], r[3]);
    glScissor(r[0], r[1], r[2], r[3]);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    GLbitfield clear = 0;
    switch (camera->clearFlags) {
      // The stencil goes with the depth: the ground shadows mark in it the pixels they have shaded.
      case CameraClear::Skybox:
        glClearColor(settings.skyHorizonColor.r, settings.skyHorizonColor.g, settings.skyHorizonColor.b, 1);
        clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        break;
      case CameraClear::SolidColor:
        glClearColor(camera->backgroundColor.r, camera->backgroundColor.g, camera->backgroundColor.b, 1);
        clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        break;
      case CameraClear::Depth:
        clear = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        break;
      case CameraClear::Nothing:
        break;
    }
    glStencilMask(0xff);
    glClearStencil(0);
    if (clear) glClear(clear);

    const float aspect = static_cast<float>(r[2]) / static_cast<float>(r[3]);
    const float drawDistance = camera->orthographic ? 0.0f : q.drawDistance;
    const Matrix4 viewProj = camera->ProjectionMatrix(aspect, drawDistance) * camera->ViewMatrix();
    const Transform* ct = camera->transform();
    const Vector3 eye = ct->position();
    const Frustum frustum(viewProj);
    const Shaders::Fog fog = FogFor(*camera);

    // What every lit draw of this camera shares; each shader variant picks it up when first used.
    CameraUniforms& cu = g.camera;
    ++g.cameraStamp;
    cu.viewProj = viewProj;
    cu.eye = eye;
    cu.forward = glm::normalize(ct->forward());
    cu.perspective = !camera->orthographic;
    cu.frustum = frustum;
    cu.layerCullDistances = camera->layerCullDistances;
    cu.sunToLight = -sunTravel;
    cu.sunColor = sun ? sun->color * sun->intensity : Color::Black();
    cu.fog = fog;
    // A map looks straight down from far above: a lamp's pool of light or a moving thing's shadow spans a
    // pixel or two there, not worth the per-pixel light or the second shadow map.
    const bool mapView = camera->orthographic;
    const std::vector<const Light*> locals =
        mapView ? std::vector<const Light*>{}
                : LightSelection::Local(registry.lights.items(), frustum, eye,
                                        std::min(q.maxPointLights, Shaders::kMaxPointLights));
    stats_.pointLights = static_cast<int>(locals.size());
    cu.lightCount = static_cast<int>(locals.size());
    std::vector<Vector4> lightSpheres;
    for (size_t i = 0; i < locals.size(); ++i) {
      const Light& l = *locals[i];
      const Vector3 p = l.transform()->position(), d = glm::normalize(l.transform()->forward());
      lightSpheres.emplace_back(p, l.range);
      cu.lightPosRange[4 * i] = p.x;
      cu.lightPosRange[4 * i + 1] = p.y;
      cu.lightPosRange[4 * i + 2] = p.z;
      cu.lightPosRange[4 * i + 3] = l.range;
      cu.lightColor[3 * i] = l.color.r * l.intensity;
      cu.lightColor[3 * i + 1] = l.color.g * l.intensity;
      cu.lightColor[3 * i + 2] = l.color.b * l.intensity;
      // A point light's "cone" takes in every direction.
      const float cosHalf = l.type == LightType::Spot
                                ? std::cos(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * kDeg2Rad)
                                : -2.0f;
      cu.lightSpot[4 * i] = d.x;
      cu.lightSpot[4 * i + 1] = d.y;
      cu.lightSpot[4 * i + 2] = d.z;
      cu.lightSpot[4 * i + 3] = cosHalf;
    }
    RenderView meshView{frustum,
                        eye,
                        drawDistance,
                        camera->cullingMask,
                        false,
                        g.shadowCentre,
                        g.shadowMode > 0 ? g.shadowRadius : 0.0f,
                        lightSpheres};
    if (!camera->orthographic) {
      // Where a shadow texel still spans kSoftShadowPixels on the screen.
      const float focalPx = static_cast<float>(r[3]) * 0.5f / std::tan(camera->fieldOfView * 0.5f * kDeg2Rad);
      meshView.softShadowDistance = g.shadowTexelWorld * focalPx / kSoftShadowPixels;
    }
    meshView.layerCullDistances = camera->layerCullDistances;
    cu.softShadowDistance = meshView.softShadowDistance;
    // Moving things lay their shadows on the ground for a camera that shows such detail (not a map's); the
    // batches their footprints reach are marked for the second drawing.
    const bool groundShadows = !mapView && !g.groundCasters.opaque.empty();
    if (groundShadows) meshView.groundShadows = g.groundFootprints;
    g.queue.Build(meshView, g.pass);
    stats_.visibleRenderers += g.pass.visibleCount;
    // The sky rides along as one more instance: a sphere round the eye inside the far plane, drawn after the
    // opaque pass where nothing else was.
    int skyInstance = -1;
    if (camera->clearFlags == CameraClear::Skybox) {
      const float farPlane =
          drawDistance > 0 ? std::min(camera->farClipPlane, drawDistance) : camera->farClipPlane;
      const Matrix4 dome =
          TRS(eye, Quat::Identity(), Vector3(std::max(farPlane * 0.9f, camera->nearClipPlane * 2)));
      InstanceData placement{};
      for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) placement.rows[row * 4 + col] = dome[col][row];
      }
      for (float& t : placement.tint) t = 1;
      skyInstance = static_cast<int>(g.pass.instances.size());
      g.pass.instances.push_back(placement);
    }
    // So do the casters of those shadows.
    const auto groundFirst = static_cast<uint32_t>(g.pass.instances.size());
    if (groundShadows) {
      g.pass.instances.insert(g.pass.instances.end(), g.groundCasters.instances.begin(),
                              g.groundCasters.instances.end());
    }
    g.UploadInstances(g.pass);
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, g.shadowMode > 0 ? g.shadowTexture : 0);
    glActiveTexture(GL_TEXTURE0);

    for (const RenderBatch& b : g.pass.opaque) stats_.drawCalls += g.DrawLit(b) ? 1 : 0;

    if (groundShadows && g.groundShadows.BeginMarks(viewProj, sunTravel)) {
      for (RenderBatch b : g.groundCasters.opaque) {
        b.firstInstance += groundFirst;
        stats_.drawCalls += g.DrawBatch(b) ? 1 : 0;
      }
      g.groundShadows.BeginShading();
      const Color sunColor = cu.sunColor;
      cu.sunColor = Color::Black();
      ++g.cameraStamp;
      for (const RenderBatch& b : g.pass.opaque) {
        if (b.groundShadowed) stats_.drawCalls += g.DrawLit(b, false, true) ? 1 : 0;
      }
      cu.sunColor = sunColor;
      ++g.cameraStamp;
      g.groundShadows.End();
    }

    if (skyInstance >= 0) {
      g.sky.Update(settings, fog.mode != 0);
      const RenderBatch dome{
          &g.sky.mesh(), &SkyMaterial(), false, false, static_cast<uint32_t>(skyInstance), 1, 0};
      stats_.drawCalls += g.DrawLit(dome, true) ? 1 : 0;
    }

    for (const RenderBatch& b : g.pass.blended) stats_.drawCalls += g.DrawLit(b) ? 1 : 0;

    EffectView view;
    view.eye = eye;
    view.forward = ct->forward();
    view.up = ct->up();
    view.orthographic = camera->orthographic;
    stats_.drawCalls += g.effects.Draw(view, viewProj, camera->cullingMask, fog, now, g.textures);

    glBindSampler(0, 0);
    glBindSampler(kShadowUnit, 0);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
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
