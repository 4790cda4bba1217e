#pragma once
// Draws the frame's screen-space lists (DrawList2D) over the 3D picture, in the order they came, each
// command with its texture and clip rectangle. Lists are copied into one buffer as they are added, which is
// the upload's own layout, so callers may rebuild theirs at once.
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/render/GlShader.h"
#include "engine/render/GpuTextures.h"

namespace tc {

class OverlayRenderer {
 public:
  OverlayRenderer() = default;
  ~OverlayRenderer();
  OverlayRenderer(const OverlayRenderer&) = delete;
  OverlayRenderer& operator=(const OverlayRenderer&) = delete;

  bool Init();
  void Add(const DrawList2D& list);
  // Draws and forgets everything added, onto the bound framebuffer of widthPx x heightPx.
  void Draw(int widthPx, int heightPx, GpuTextures& textures);
  size_t commandCount() const { return commands_.size(); }

 private:
  GlShader shader_;
  GLint screenSize_ = -1, texture_ = -1;
  GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  std::vector<Vertex2D> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<DrawCommand2D> commands_;
};

}  // namespace tc
