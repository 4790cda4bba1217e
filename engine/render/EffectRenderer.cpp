/*
 * Gathers the lines, trails and particle systems of the registry into one CPU mesh per view and
 * draws it range by range. Draw first lets each effect on the wanted layers append its geometry,
 * noting which indices it added and with which material, then uploads everything once and sets
 * blend, texture and uniforms for each range. Ranges are drawn in the order collected: lines,
 * trails, particles. Init has to succeed before Draw, since it creates the buffers; shader
 * variants for fog modes other than 0 are built on first use.
 */
#include "engine/render/EffectRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Shaders.h"
#include "engine/render/StreamingVertexArray.h"
#include "engine/render/TrailRenderer.h"

namespace tc {
namespace {

// Stands in for an effect that has no material. It is built once and shared, so ranges can point
// at it.
const Material& DefaultEffectMaterial() {
  static const Material material = [] {
    Material m;
    m.lit = false;
    m.blend = BlendMode::Transparent;
    m.cullBackFaces = false;
    return m;
  }();
  return material;
}

template <class T>
bool OnLayers(const T* effect, uint32_t mask) {
  // The mask with 31 keeps the shift within the 32 bits of the layer mask; a larger shift is
  // undefined.
  return (mask >> (effect->gameObject()->layer() & 31)) & 1u;
}

}  // namespace

// Deleting GL objects needs the context they were made in to be current. Zero handles, left when
// Init did not finish, are skipped.
EffectRenderer::~EffectRenderer() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
  if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

const std::shared_ptr<Texture2D>& EffectRenderer::SoftDisc() {
  static const std::shared_ptr<Texture2D> disc = [] {
    constexpr int kSize = 64;  // px
    auto t = std::make_shared<Texture2D>();
    t->image = Image(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1,
                    dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
        // Without the clamp (1 - r) squared would rise again beyond the rim, and the corners of
        // the picture would show. Halfway to the rim alpha is 0.25, stored as 64.
        const float r = std::min(std::sqrt(dx * dx + dy * dy), 1.0f);
        const float a = (1 - r) * (1 - r);
        t->image.Set(x, y, {255, 255, 255, static_cast<uint8_t>(a * 255.0f + 0.5f)});
      }
    }
    return t;
  }();
  return disc;
}

// Returns the variant for a fog mode, building it when first asked for. A failed build leaves
// built_ false, so the next call tries again.
GlShader* EffectRenderer::Program(int fogMode) {
  const int i = fogMode & 3;
  if (!built_[i]) {
    if (!shaders_[i].Build("effect", Shaders::kEffectVertex, Shaders::kEffectFragment,
                           Shaders::FogDefines(i))) {
      return nullptr;
    }
    built_[i] = true;
  }
  return &shaders_[i];
}

bool EffectRenderer::Init() {
  // Building the fogless variant first means a shader failure is reported before any buffer
  // exists.
  if (!Program(0)) return false;
  StreamingVertexArray buffers;
  buffers.Create(3, sizeof(EffectVertex), offsetof(EffectVertex, position), offsetof(EffectVertex, uv),
                 offsetof(EffectVertex, color));
  vao_ = buffers.vao;
  vertexBuffer_ = buffers.vertexBuffer;
  indexBuffer_ = buffers.indexBuffer;
  return true;
}

int EffectRenderer::Draw(const EffectView& view, const Matrix4& viewProj, uint32_t layerMask,
                         const Shaders::Fog& fog, double now, GpuTextures& textures) {
  // Clearing keeps the vectors' capacity, so a steady scene does not allocate anew for every view.
  mesh_.Clear();
  ranges_.clear();
  const RenderRegistry& registry = RenderRegistry::Get();
  // Turns the indices added since first into a range; an effect that added none costs no draw
  // call. The range holds a bare pointer to the material, which the effect must keep alive until
  // this Draw ends.
  const auto close = [&](const MaterialPtr& material, bool particles, uint32_t first) {
    const auto count = static_cast<uint32_t>(mesh_.indices.size()) - first;
    if (count > 0)
      ranges_.push_back({material ? material.get() : &DefaultEffectMaterial(), particles, first, count});
  };
  for (const LineRenderer* line : registry.lines.items()) {
    if (!OnLayers(line, layerMask)) continue;
    const auto first = static_cast<uint32_t>(mesh_.indices.size());
    line->BuildGeometry(view, mesh_);
    close(line->sharedMaterial, false, first);
  }
  for (const TrailRenderer* trail : registry.trails.items()) {
    if (!OnLayers(trail, layerMask)) continue;
    const auto first = static_cast<uint32_t>(mesh_.indices.size());
    trail->BuildGeometry(now, view, mesh_);
    close(trail->sharedMaterial, false, first);
  }
  for (const ParticleSystem* particles : registry.particles.items()) {
    if (!OnLayers(particles, layerMask) || particles->particleCount() == 0) continue;
    const auto first = static_cast<uint32_t>(mesh_.indices.size());
    particles->BuildGeometry(view, mesh_);
    close(particles->sharedMaterial, true, first);
  }
  // With nothing to draw, the function leaves before touching any GL state.
  if (ranges_.empty()) return 0;

  GlShader* shader = Program(fog.mode);
  if (!shader) return 0;
  shader->Use();
  glUniformMatrix4fv(shader->Uniform("uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
  glUniform3f(shader->Uniform("uCameraPos"), view.eye.x, view.eye.y, view.eye.z);
  glUniform1i(shader->Uniform("uTexture"), 0);
  if (fog.mode != 0) shader->SetFog(fog);
  const GLint color = shader->Uniform("uColor"), texTransform = shader->Uniform("uTexTransform");
  const GLint fogToBlack = shader->Uniform("uFogToBlack");

  // The index buffer binding is part of the vertex array's state, so only the vertex buffer is
  // bound separately.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh_.vertices.size() * sizeof(EffectVertex)),
               mesh_.vertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh_.indices.size() * sizeof(uint32_t)),
               mesh_.indices.data(), GL_STREAM_DRAW);
  // Ribbons and quads are visible from both sides, whatever the material says about back faces.
  glDisable(GL_CULL_FACE);
  glActiveTexture(GL_TEXTURE0);
  for (const Range& r : ranges_) {
    const Material& m = *r.material;
    const bool opaque = m.blend == BlendMode::Opaque;
    // Blended effects still test depth as the caller set it up but do not write it, so they do not
    // hide what is drawn later behind them.
    glDepthMask(opaque ? GL_TRUE : GL_FALSE);
    if (opaque) {
      glDisable(GL_BLEND);
    } else {
      glEnable(GL_BLEND);
      if (m.blend == BlendMode::Additive) {
        // The alpha factors, zero and one, leave the target's alpha as it was in both blend modes.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      } else {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
      }
    }
    // An additive effect adds to a background that may already be fogged, so adding the fog's
    // colour again would brighten it.
    glUniform1f(fogToBlack, m.blend == BlendMode::Additive ? 1.0f : 0.0f);
    glUniform4f(color, m.color.r, m.color.g, m.color.b, m.color.a);
    // For a ribbon without a picture this stays null. The white texture then takes over, and the
    // picture's filter flag is read only when a texture was found.
    const std::shared_ptr<Texture2D>& picture =
        m.mainTexture ? m.mainTexture : (r.particles ? SoftDisc() : m.mainTexture);
    const GLuint texture = textures.Get(picture);
    glBindTexture(GL_TEXTURE_2D, texture ? texture : textures.white());
    glBindSampler(0, textures.Sampler(true, texture ? picture->filterLinear : false));
    // Particle quads carry their own 0..1 coordinates; the material's tiling is for ribbons.
    const Vector2 scale = r.particles ? Vector2(1.0f) : m.mainTextureScale;
    const Vector2 offset = r.particles ? Vector2(0.0f) : m.mainTextureOffset;
    glUniform4f(texTransform, scale.x, scale.y, offset.x, offset.y);
    // The offset is in bytes: a range starting at index 6 begins at byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(r.firstIndex) * sizeof(uint32_t)));
  }
  // A bound sampler overrides the filtering of whatever texture is used on that unit next, and a
  // depth mask left off would also stop depth clears.
  glBindSampler(0, 0);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  return static_cast<int>(ranges_.size());
}

}  // namespace tc
