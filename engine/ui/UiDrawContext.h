#pragma once
// Where a graphic writes its quads: the canvas's draw list, the map from the element's frame to screen
// pixels (top-left origin, y down, as the renderer wants them) and the clip rectangle of the enclosing
// scroll views.
#include <memory>

#include "engine/render/DrawList2D.h"
#include "engine/ui/UiTypes.h"

namespace tc {

struct UiClipPx {
  int x = 0, y = 0, width = 0, height = 0;  // px, top-left origin; width <= 0: the whole screen
};

class UiDrawContext {
 public:
  UiDrawContext(DrawList2D& list, const Affine2D& toPx, UiClipPx clip)
      : list_(list), toPx_(toPx), clip_(clip) {}

  // A rectangle of the element's frame; uv gives the picture's part: x, y its top-left (0..1, v down).
  void AddRect(const UiRect& local, const UiRect& uv, const Vector4& color,
               const std::shared_ptr<Texture2D>& texture);
  // Four corners of the element's frame in order round the quad.
  void AddQuad(const Vector2 local[4], const Vector2 uv[4], const Vector4& color,
               const std::shared_ptr<Texture2D>& texture);
  void AddTriangle(const Vector2 local[3], const Vector2 uv[3], const Vector4& color,
                   const std::shared_ptr<Texture2D>& texture);
  // A quad already in screen px (top-left origin), for glyphs snapped to whole pixels.
  void AddPixelRect(float x0, float y0, float x1, float y1, const UiRect& uv, const Vector4& color,
                    const std::shared_ptr<Texture2D>& texture);

  const Affine2D& toPx() const { return toPx_; }

 private:
  DrawList2D& list_;
  Affine2D toPx_;
  UiClipPx clip_;
};

}  // namespace tc
