/*
 * Turns shapes given in an element's own frame into coloured, textured vertices in screen pixels
 * and appends them to the draw list. Rectangles and triangles are reduced to four corners and go
 * through AddQuad, which applies the element's transform; AddPixelRect skips it because its input
 * is already in pixels. Both routes pass the list the same clip rectangle, set when the context
 * was built.
 */
#include "engine/ui/UiDrawContext.h"

namespace tc {

void UiDrawContext::AddRect(const UiRect& local, const UiRect& uv, const Vector4& color,
                            const std::shared_ptr<Texture2D>& texture) {
  // Top edge of the frame (y max) shows the picture's top row (v = uv.y).
  const Vector2 corners[4] = {{local.xMin(), local.yMax()},
                              {local.xMax(), local.yMax()},
                              {local.xMax(), local.yMin()},
                              {local.xMin(), local.yMin()}};
  // Index i must name the same corner here as in corners, or the picture twists.
  const Vector2 uvs[4] = {
      {uv.xMin(), uv.yMin()}, {uv.xMax(), uv.yMin()}, {uv.xMax(), uv.yMax()}, {uv.xMin(), uv.yMax()}};
  AddQuad(corners, uvs, color, texture);
}

void UiDrawContext::AddQuad(const Vector2 local[4], const Vector2 uv[4], const Vector4& color,
                            const std::shared_ptr<Texture2D>& texture) {
  const Color32 c = UiColor::ToColor32(color);
  Vertex2D v[4];
  for (int i = 0; i < 4; ++i) {
    const Vector2 p = toPx_.Apply(local[i]);
    v[i] = {p.x, p.y, uv[i].x, uv[i].y, c};
  }
  // The clip is already in pixels, so toPx_ is not applied to it.
  list_.AddQuad(v, texture, clip_.x, clip_.y, clip_.width, clip_.height);
}

// The draw list takes quads; a triangle is a quad whose last two corners coincide.
void UiDrawContext::AddTriangle(const Vector2 local[3], const Vector2 uv[3], const Vector4& color,
                                const std::shared_ptr<Texture2D>& texture) {
  const Vector2 corners[4] = {local[0], local[1], local[2], local[2]};
  const Vector2 uvs[4] = {uv[0], uv[1], uv[2], uv[2]};
  AddQuad(corners, uvs, color, texture);
}

void UiDrawContext::AddPixelRect(float x0, float y0, float x1, float y1, const UiRect& uv,
                                 const Vector4& color, const std::shared_ptr<Texture2D>& texture) {
  list_.AddQuad(x0, y0, x1, y1, uv.xMin(), uv.yMin(), uv.xMax(), uv.yMax(), UiColor::ToColor32(color),
                texture, clip_.x, clip_.y, clip_.width, clip_.height);
}

}  // namespace tc
