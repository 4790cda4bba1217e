// The sun's shadows: the kept map of the static world, drawn again only when it stops covering the view,
// and the moving things whose shadows are laid on the ground under them.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystemGpu.h"

namespace tc {

using namespace render;

namespace {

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

}  // namespace

// The casters in shadowPass into the bound shadow map, for light travelling along sunTravel.
void RenderSystem::Gpu::DrawCasters(const Matrix4& lightViewProj, const Vector3& sunTravel,
                                    RenderStats& stats) {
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
bool RenderSystem::Gpu::DrawShadows(const Vector3& eye, const Vector3& centre, float radius,
                                    const Vector3& sunTravel, uint32_t layerMask, int mapSizePx,
                                    RenderStats& stats) {
  ShadowCache& c = shadowCache;
  // The kept map covers the view's sphere however the eye turns (a sphere round the eye reaching past
  // it), with as many more texels as keep the view's shadows as sharp: a camera that swings round its
  // target then draws it again only once it has moved the margin.
  const float reach = glm::distance(eye, centre) + radius;  // m
  // Multiples of 16 px suit the rasterizer's tiles.
  const float wanted = static_cast<float>(mapSizePx) * (1 + kShadowMargin) * reach / std::max(radius, 1e-3f);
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
    RenderView view{Frustum(c.lightViewProj), c.centre - sunTravel * (c.radius + kCasterReach), 0, layerMask,
                    true};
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
void RenderSystem::Gpu::GatherGroundCasters(uint32_t layerMask, const Vector3& sunTravel,
                                            const GroundProbe& probe, RenderStats& stats) {
  groundCasters.Clear();
  groundFootprints.clear();
  groundUnder.clear();
  if (!probe) return;
  const ShadowCache& c = shadowCache;
  RenderView moving{Frustum(c.lightViewProj), c.centre - sunTravel * (c.radius + kCasterReach), 0, layerMask,
                    true};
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

void RenderSystem::DrawSunShadows(const std::vector<Camera*>& cameras, const Light* sun,
                                  const Vector3& sunTravel, int tw, int th) {
  Gpu& g = *gpu_;
  const QualityLevel& q = QualitySettings::current();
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
}

}  // namespace tc
