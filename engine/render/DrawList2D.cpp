/*
 * Batches quads into one vertex array and one index array, adding a draw command only when the
 * texture or clip rectangle differs from the last one. The rectangle overload builds four corners
 * and passes them to the corner overload, which does all the appending.
 */
#include "engine/render/DrawList2D.h"

namespace tc {

void DrawList2D::AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                         Color32 color, const std::shared_ptr<Texture2D>& texture, int clipX, int clipY,
                         int clipW, int clipH) {
  const Vertex2D corners[4] = {
      {x0, y0, u0, v0, color}, {x1, y0, u1, v0, color}, {x1, y1, u1, v1, color}, {x0, y1, u0, v1, color}};
  AddQuad(corners, texture, clipX, clipY, clipW, clipH);
}

void DrawList2D::AddQuad(const Vertex2D corners[4], const std::shared_ptr<Texture2D>& texture, int clipX,
                         int clipY, int clipW, int clipH) {
  const bool joins = !commands.empty() && commands.back().texture == texture &&
                     commands.back().clipX == clipX && commands.back().clipY == clipY &&
                     commands.back().clipW == clipW && commands.back().clipH == clipH;
  if (!joins) {
    // Starts empty at the current end of the indices; the count grows below, whether the command
    // is new or joined.
    commands.push_back({texture, static_cast<uint32_t>(indices.size()), 0, clipX, clipY, clipW, clipH});
  }
  const auto base = static_cast<uint32_t>(vertices.size());
  for (int i = 0; i < 4; ++i) vertices.push_back(corners[i]);
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
  commands.back().indexCount += 6;
}

}  // namespace tc
