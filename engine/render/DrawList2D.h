#pragma once
// Screen-space drawing handed from the UI toolkit (and the immediate-mode overlay) to the renderer:
// textured, coloured triangles in pixels, origin at the top-left of the screen, y down, drawn in order
// over the 3D scene. The UI builds it without any GPU; the renderer draws it when there is one.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Image.h"

namespace tc {

// A picture the renderer may upload once and draw many times. `version` changes when `image` does
// (a font atlas that grew, say), so the renderer knows to upload again.
struct Texture2D {
  Image image;
  uint64_t version = 1;
  bool filterLinear = true;
  uintptr_t gpuHandle = 0;  // owned by the renderer
  uint64_t gpuVersion = 0;  // the version uploaded
};

struct Vertex2D {
  float x, y;  // px, top-left origin
  float u, v;  // 0..1 across the texture, v = 0 at the image's top row
  Color32 color;
};

struct DrawCommand2D {
  std::shared_ptr<Texture2D> texture;  // null: plain colour
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  // Scissor rectangle in px (top-left origin); width <= 0 means the whole screen.
  int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
};

struct DrawList2D {
  std::vector<Vertex2D> vertices;
  std::vector<uint32_t> indices;
  std::vector<DrawCommand2D> commands;

  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
  // An axis-aligned quad; joins the previous command when texture and clip match.
  void AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color32 color,
               const std::shared_ptr<Texture2D>& texture, int clipX = 0, int clipY = 0, int clipW = 0,
               int clipH = 0);
  // Any four corners in order (rotated images, filled arcs are built from these).
  void AddQuad(const Vertex2D corners[4], const std::shared_ptr<Texture2D>& texture, int clipX = 0,
               int clipY = 0, int clipW = 0, int clipH = 0);
};

}  // namespace tc
