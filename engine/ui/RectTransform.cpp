/*
 * Converts between edge offsets and the anchor fields, and answers geometry questions from the
 * last stored layout. The layout pass hands StoreLayout a rectangle, its map to canvas space and a
 * scale; the corner, bounds, hit and screen conversions read those. A changed anchor, position or
 * size therefore shows in them only after the next layout.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace tc {

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  SetOffsets({left, bottom}, {-right, -top});
}

// With the anchor box A of size S: rect min = A.min + pivotPoint - size * pivot where size = S + sizeDelta;
// offsetMin = rect min - A.min and offsetMax = rect max - A.max, so both follow from sizeDelta and
// anchoredPosition without knowing S.
Vector2 RectTransform::offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
Vector2 RectTransform::offsetMax() const { return anchoredPosition + sizeDelta * (Vector2(1, 1) - pivot); }

// Inverse of offsetMin and offsetMax for the current pivot. With pivot 0.5, Stretch(10, 20, 30,
// 40) passes (10, 20) and (-30, -40), which gives sizeDelta (-40, -60) and anchoredPosition (-10,
// -10).
void RectTransform::SetOffsets(Vector2 newMin, Vector2 newMax) {
  sizeDelta = newMax - newMin;
  anchoredPosition = newMin + sizeDelta * pivot;
}

void RectTransform::GetCanvasCorners(Vector2 out[4]) const {
  out[0] = toCanvas_.Apply({rect_.xMin(), rect_.yMin()});
  out[1] = toCanvas_.Apply({rect_.xMin(), rect_.yMax()});
  out[2] = toCanvas_.Apply({rect_.xMax(), rect_.yMax()});
  out[3] = toCanvas_.Apply({rect_.xMax(), rect_.yMin()});
}

void RectTransform::GetScreenCorners(Vector2 out[4]) const {
  GetCanvasCorners(out);
  for (int i = 0; i < 4; ++i) out[i] *= canvasScale_;
}

UiRect RectTransform::canvasBounds() const {
  Vector2 c[4];
  GetCanvasCorners(c);
  Vector2 lo = c[0], hi = c[0];
  for (int i = 1; i < 4; ++i) {
    lo = glm::min(lo, c[i]);
    hi = glm::max(hi, c[i]);
  }
  return UiRect::MinMax(lo, hi);
}

bool RectTransform::ContainsCanvasPoint(Vector2 canvasPoint) const {
  // A singular map, such as one with zero scale, has no inverse to bring the point back through.
  if (!hasLayout_ || toCanvas_.IsSingular()) return false;
  return rect_.Contains(fromCanvas_.Apply(canvasPoint));
}

Vector2 RectTransform::ScreenToCanvas(Vector2 screenPx) const {
  return canvasScale_ > 0 ? screenPx / canvasScale_ : screenPx;
}

Vector2 RectTransform::ScreenToNormalized(Vector2 screenPx) const {
  const Vector2 local = fromCanvas_.Apply(ScreenToCanvas(screenPx));
  const Vector2 size = rect_.size();
  // An axis without size yields 0 instead of dividing by zero.
  return {size.x > 0 ? (local.x - rect_.x) / size.x : 0.0f, size.y > 0 ? (local.y - rect_.y) / size.y : 0.0f};
}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPx) const {
  const Vector2 local = fromCanvas_.Apply(ScreenToCanvas(screenPx));
  return local - (rect_.min() + rect_.size() * pivot);
}

void RectTransform::StoreLayout(const UiRect& rect, const Affine2D& toCanvas, float canvasScale) {
  rect_ = rect;
  toCanvas_ = toCanvas;
  fromCanvas_ = toCanvas.Inverse();
  canvasScale_ = canvasScale;
  // ScrollRect subtracts this from the current position to find how far its content has moved
  // since the layout.
  layoutAnchoredPosition_ = anchoredPosition;
  hasLayout_ = true;
}

}  // namespace tc
