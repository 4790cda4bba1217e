// Each camera's pass (clear, opaque batches, moving things' ground shadows, sky, blended batches, effects)
// and the lit draws it is made of.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LightSelection.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystemGpu.h"

namespace tc {

using namespace render;

namespace {

void SetColor3(GLint location, const Color& c, float scale = 1) {
  glUniform3f(location, c.r * scale, c.g * scale, c.b * scale);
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

}  // namespace

// Binds the batch's mesh with its instances and draws it; false when the mesh has nothing to draw. For a
// static cell, runs (when given) says which of its runs of triangles to draw, and the filter which of
// their pieces.
bool RenderSystem::Gpu::DrawBatch(const RenderBatch& b, const Runs* runs, const PieceFilter& filter) {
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
  CollectCellDrawRanges(*b.cell, *runs, filter, stretches);
  stretchCounts.clear();
  stretchOffsets.clear();
  for (const CellDrawRange& r : stretches) {
    stretchCounts.push_back(static_cast<GLsizei>(r.indexCount));
    stretchOffsets.push_back(
        reinterpret_cast<const void*>(static_cast<size_t>(r.firstIndex) * sizeof(uint32_t)));
  }
  if (!stretchCounts.empty()) {
    glMultiDrawElements(GL_TRIANGLES, stretchCounts.data(), GL_UNSIGNED_INT, stretchOffsets.data(),
                        static_cast<GLsizei>(stretchCounts.size()));
  }
  return true;
}

// Makes the variant current, with this camera's shared uniforms.
LitProgram& RenderSystem::Gpu::UseLit(int variant) {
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
void RenderSystem::Gpu::UseLights(const LitProgram& p, uint32_t mask) {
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
bool RenderSystem::Gpu::DrawLit(const RenderBatch& b, bool isSky, bool sunless) {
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

void RenderSystem::DrawCamera(const Camera& cam, const Light* sun, const Vector3& sunTravel, int tw, int th,
                              double now) {
  Gpu& g = *gpu_;
  const QualityLevel& q = QualitySettings::current();
  const RenderRegistry& registry = RenderRegistry::Get();
  const RenderSettings& settings = RenderSettings::Current();
  const Camera* camera = &cam;
  int r[4];
  camera->PixelRect(tw, th, r);
  if (r[2] <= 0 || r[3] <= 0) return;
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
    const float cosHalf =
        l.type == LightType::Spot ? std::cos(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * kDeg2Rad) : -2.0f;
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

}  // namespace tc
