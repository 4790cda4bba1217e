#pragma once
// A viewport (this rectangle) onto a larger content rectangle (a child) that the pointer drags. The content
// is kept covering the viewport (or, when smaller, pinned to its top or left edge), the viewport clips what
// is drawn and pressed inside it, and a press on a button in the content turns into a drag of the list
// once the pointer moves more than a few pixels.
//
// Snapping: on release (and on SnapToNearestRow) the content position along the scrolling axis goes to the
// nearest of snapPositions, or, without those, to the nearest multiple of snapRowPitch. There is no
// inertia: a list either stays where it is let go or snaps.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ResetOnCopy.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace tc {

class ScrollRect : public Selectable {
  TC_COMPONENT(ScrollRect)

 public:
  Ref<RectTransform> content;
  bool horizontal = false;
  bool vertical = true;
  bool clampContent = true;
  std::vector<float> snapPositions;  // content positions (canvas units) along the scrolling axis
  float snapRowPitch = 0;            // canvas units; 0 leaves the content where it is let go
  UiEvent<Vector2> onValueChanged;   // the new content position

  // The content's anchoredPosition (canvas units), read and written directly.
  Vector2 contentPosition() const;
  void SetContentPosition(Vector2 position);
  // Moves the content by delta (canvas units of this frame), kept in bounds when clampContent is set.
  void ScrollBy(Vector2 delta);
  void SnapToNearestRow();
  bool isDragging() const { return dragPointer_ != kNoPointer; }

  bool IsRaycastable() const override { return true; }
  bool WantsDrag() const override { return true; }
  bool ClipsChildren() const override { return true; }
  bool OnPointerDown(const UiPointerEvent& event) override;
  void OnPointerDrag(const UiPointerEvent& event) override;
  void OnPointerUp(const UiPointerEvent& event, bool releasedOverSelf) override;
  void OnPointerCancel(int pointerId) override;

 private:
  static constexpr int kNoPointer = -1000;
  // How far the content may move (canvas units, per axis) from where it is now.
  void AllowedShift(Vector2& lo, Vector2& hi) const;
  int ScrollAxis() const { return vertical ? 1 : 0; }

  ResetOnCopy<int, kNoPointer> dragPointer_;
};

}  // namespace tc
