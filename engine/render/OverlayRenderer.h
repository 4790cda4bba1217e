#pragma once
// Draws the frame's screen-space lists (DrawList2D) over the 3D picture, in the order they came, each
// command with its texture and clip rectangle. Lists are copied into one buffer as they are added, so
// callers may rebuild theirs at once. A command joins an earlier one of the same texture and clip when
// nothing drawn between them overlaps it: a HUD's buttons alternate sprite and font, and the software
// rasterizer pays dearly for every draw and texture switch.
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
  // Draws and forgets everything added, onto the bound framebuffer of widthPx x heightPx; returns the
  // number of draw calls.
  int Draw(int widthPx, int heightPx, GpuTextures& textures);
  size_t commandCount() const { return commands_.size(); }

 private:
  struct Area {
    float x0, y0, x1, y1;  // px, what a command's vertices span
    bool Overlaps(const Area& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  };
  // Commands drawn in one call: the first one's state (its index range, once merged, the batch's) and
  // what they cover.
  struct Batch {
    DrawCommand2D state;
    Area area;
  };
  void Merge();

  GlShader shader_;
  GLint screenSize_ = -1, texture_ = -1;
  GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  std::vector<Vertex2D> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<DrawCommand2D> commands_;
  std::vector<Area> areas_;  // by command
  std::vector<Batch> batches_;
  std::vector<size_t> batchOf_;         // by command: its batch (~0 for an empty command)
  std::vector<uint32_t> batchIndices_;  // indices_ in batch order
};

}  // namespace tc
