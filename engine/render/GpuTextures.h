#pragma once
// GPU copies of pictures (Texture2D): uploaded on first use and again whenever `version` changes, freed
// once the picture is gone. Rows are uploaded top row first, so texture coordinate v = 0 is the picture's
// top row: the 2D overlay samples as given, meshes flip v (their v runs up).
#include <epoxy/gl.h>

#include <memory>

#include "engine/render/DrawList2D.h"
#include "engine/render/GpuSlots.h"

namespace tc {

class GpuTextures {
 public:
  GpuTextures();
  ~GpuTextures();
  GpuTextures(const GpuTextures&) = delete;
  GpuTextures& operator=(const GpuTextures&) = delete;

  // The GL texture of the picture, or 0 for an empty picture.
  GLuint Get(const std::shared_ptr<Texture2D>& texture);
  // A 1x1 white texture, for draws that always sample one.
  GLuint white() const { return white_; }
  // Sampler objects: tiled (repeat, mipmaps) for surfaces, clamped for the 2D overlay.
  GLuint Sampler(bool tiled, bool linear) const { return samplers_[(tiled ? 2 : 0) + (linear ? 1 : 0)]; }
  void Sweep();

 private:
  GpuSlots<Texture2D, GLuint> slots_;
  GLuint samplers_[4] = {};
  GLuint white_ = 0;
};

}  // namespace tc
