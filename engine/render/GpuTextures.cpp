/*
 * Uploads pictures as mipmapped RGBA textures and sets up the four samplers they are drawn with.
 * Get rejects pictures it cannot upload, then finds the slot and refills its texture if the
 * version has moved on. Filtering and wrapping live in the samplers, so one texture can serve both
 * tiled and clamped draws.
 */
#include "engine/render/GpuTextures.h"

namespace tc {
namespace {

void Release(GLuint& texture) {
  glDeleteTextures(1, &texture);
  texture = 0;
}

}  // namespace

GpuTextures::GpuTextures() {
  glGenSamplers(4, samplers_);
  for (int i = 0; i < 4; ++i) {
    // Bit 1 of the index means tiled and bit 0 linear, matching Sampler(): tiled and linear is 2 +
    // 1 = 3.
    const bool tiled = i >= 2, linear = i % 2 == 1;
    const GLint wrap = tiled ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_T, wrap);
    glSamplerParameteri(samplers_[i], GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    const GLint minify = tiled ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                               : (linear ? GL_LINEAR : GL_NEAREST);
    glSamplerParameteri(samplers_[i], GL_TEXTURE_MIN_FILTER, minify);
  }
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glGenerateMipmap(GL_TEXTURE_2D);
}

GpuTextures::~GpuTextures() {
  slots_.ReleaseAll(Release);
  glDeleteSamplers(4, samplers_);
  glDeleteTextures(1, &white_);
}

GLuint GpuTextures::Get(const std::shared_ptr<Texture2D>& texture) {
  if (!texture || texture->image.empty()) return 0;
  const Image& image = texture->image;
  // GL would read past the end of a short pixel array; a 2 x 2 picture needs 16 bytes.
  if (image.pixels.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
    return 0;
  auto& slot = slots_.Find(texture, texture->gpuHandle);
  // A new slot has version 0, so the payload test also catches a picture whose own version is 0.
  if (slot.version != texture->version || !slot.payload) {
    if (!slot.payload) glGenTextures(1, &slot.payload);
    glBindTexture(GL_TEXTURE_2D, slot.payload);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    slot.version = texture->version;
    texture->gpuVersion = texture->version;
  }
  return slot.payload;
}

void GpuTextures::Sweep() { slots_.Sweep(Release); }

}  // namespace tc
