#pragma once
// Draws lines, trails and particles for one camera: their camera-facing geometry is rebuilt on the CPU
// for that camera's view, uploaded as one buffer and drawn in ranges, one per effect, with its material
// (unlit; blended unless the material is opaque). Particles without a texture are soft round puffs.
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/render/EffectMesh.h"
#include "engine/render/GlShader.h"
#include "engine/render/GpuTextures.h"
#include "engine/render/Material.h"
#include "engine/render/Matrix4.h"

namespace tc {

class EffectRenderer {
 public:
  EffectRenderer() = default;
  ~EffectRenderer();
  EffectRenderer(const EffectRenderer&) = delete;
  EffectRenderer& operator=(const EffectRenderer&) = delete;

  bool Init();
  // Draws every enabled line, trail and particle system on the layers in layerMask, at game time now (s).
  // Returns the number of draw calls.
  int Draw(const EffectView& view, const Matrix4& viewProj, uint32_t layerMask, const Shaders::Fog& fog,
           double now, GpuTextures& textures);

  // The picture particles use when their material has none: a white disc fading to clear at its rim.
  static const std::shared_ptr<Texture2D>& SoftDisc();

 private:
  struct Range {
    const Material* material;
    bool particles;
    uint32_t firstIndex;
    uint32_t indexCount;
  };

  GlShader* Program(int fogMode);

  GlShader shaders_[4];  // by fog mode
  bool built_[4] = {};
  GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  EffectMesh mesh_;
  std::vector<Range> ranges_;
};

}  // namespace tc
