#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

namespace tc {

Vector2 ScrollRect::contentPosition() const {
  const RectTransform* c = content.Get();
  return c ? c->anchoredPosition : Vector2(0, 0);
}

void ScrollRect::SetContentPosition(Vector2 position) {
  RectTransform* c = content.Get();
  if (c == nullptr || c->anchoredPosition == position) return;
  c->anchoredPosition = position;
  onValueChanged.Invoke(position);
}

// Bounds from the last layout, shifted by whatever the content moved since then. The content is a child,
// so its rect is in this rectangle's frame.
void ScrollRect::AllowedShift(Vector2& lo, Vector2& hi) const {
  const RectTransform* c = content.Get();
  const RectTransform* view = rectTransform();
  lo = Vector2(-std::numeric_limits<float>::infinity());
  hi = Vector2(std::numeric_limits<float>::infinity());
  if (!c || !view || !c->hasLayout() || !view->hasLayout()) return;
  const Vector2 moved = c->anchoredPosition - c->layoutAnchoredPosition();
  const UiRect box{c->rect().x + moved.x, c->rect().y + moved.y, c->rect().width, c->rect().height};
  const UiRect& v = view->rect();
  // Horizontal: the content's left edge may not come right of the view's, nor its right edge left of it;
  // content narrower than the view keeps its left edge on the view's.
  lo.x = v.xMax() - box.xMax();
  hi.x = v.xMin() - box.xMin();
  if (lo.x > hi.x) lo.x = hi.x;
  // Vertical likewise; shorter content keeps its top edge on the view's.
  lo.y = v.yMax() - box.yMax();
  hi.y = v.yMin() - box.yMin();
  if (lo.y > hi.y) hi.y = lo.y;
}

void ScrollRect::ScrollBy(Vector2 delta) {
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  if (clampContent) {
    Vector2 lo, hi;
    AllowedShift(lo, hi);
    delta = glm::clamp(delta, lo, hi);
  }
  if (delta != Vector2(0, 0)) SetContentPosition(contentPosition() + delta);
}

void ScrollRect::SnapToNearestRow() {
  RectTransform* c = content.Get();
  if (c == nullptr) return;
  const int axis = ScrollAxis();
  const float at = c->anchoredPosition[axis];
  float best = at;
  if (!snapPositions.empty()) {
    float bestDistance = std::numeric_limits<float>::infinity();
    for (float stop : snapPositions) {
      if (std::abs(stop - at) < bestDistance) {
        bestDistance = std::abs(stop - at);
        best = stop;
      }
    }
  } else if (snapRowPitch > 0) {
    best = std::round(at / snapRowPitch) * snapRowPitch;
    if (clampContent) {
      // A row position past the end falls back one row, so the last row lines up with the view's edge.
      Vector2 lo, hi;
      AllowedShift(lo, hi);
      while (best - at > hi[axis] + 1e-3f) best -= snapRowPitch;
      while (best - at < lo[axis] - 1e-3f) best += snapRowPitch;
    }
  } else {
    return;
  }
  Vector2 position = c->anchoredPosition;
  position[axis] = best;
  SetContentPosition(position);
}

bool ScrollRect::OnPointerDown(const UiPointerEvent& event) {
  if (isDragging() || !Selectable::OnPointerDown(event)) return false;
  dragPointer_ = event.pointerId;
  return true;
}

void ScrollRect::OnPointerDrag(const UiPointerEvent& event) {
  if (event.pointerId != dragPointer_ || !IsInteractable()) return;
  const RectTransform* view = rectTransform();
  if (view == nullptr || !view->hasLayout()) return;
  // The pointer's motion in this rectangle's frame, so a scaled list follows the finger.
  const Vector2 now = view->ScreenToLocal(event.positionPx);
  const Vector2 before = view->ScreenToLocal(event.positionPx - event.deltaPx);
  ScrollBy(now - before);
}

void ScrollRect::OnPointerUp(const UiPointerEvent& event, bool releasedOverSelf) {
  Selectable::OnPointerUp(event, releasedOverSelf);
  if (event.pointerId != dragPointer_) return;
  dragPointer_ = kNoPointer;
  SnapToNearestRow();
}

void ScrollRect::OnPointerCancel(int pointerId) {
  Selectable::OnPointerCancel(pointerId);
  if (pointerId == dragPointer_) dragPointer_ = kNoPointer;
}

}  // namespace tc
