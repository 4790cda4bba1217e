#pragma once
// A thumb stick of the touch layer. The finger's offset from the stick's centre, clamped to `radius`,
// gives the two axes in -1..1; a dead zone round the centre reads 0, and beyond it the reading rises
// smoothly from 0 so the stick has no jump at the dead zone's edge. A floating stick centres itself where
// the finger lands inside its area. Shown, it draws and reports; hidden, neither, and its axes read 0.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ResetOnCopy.h"
#include "engine/ui/Selectable.h"

namespace tc {

class TouchStick : public Selectable {
  TC_COMPONENT(TouchStick)

 public:
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  float radius = 90;       // canvas units of knob travel for a full reading
  float deadZone = 0.15f;  // fraction of the radius
  bool floating = false;
  Ref<RectTransform> base;  // the ring, moved by a floating stick
  Ref<RectTransform> knob;  // follows the finger within the radius

  // The reading for a finger offset (canvas units) from the centre.
  static Vector2 Reading(Vector2 offset, float radius, float deadZone);
  Vector2 value() const { return value_; }
  bool shown() const { return shown_; }
  void SetShown(bool shown);

  bool IsRaycastable() const override { return shown_; }
  bool WantsDrag() const override { return true; }
  bool OnPointerDown(const UiPointerEvent& event) override;
  void OnPointerDrag(const UiPointerEvent& event) override;
  void OnPointerUp(const UiPointerEvent& event, bool releasedOverSelf) override;
  void OnPointerCancel(int pointerId) override;

 private:
  static constexpr int kNoPointer = -1000;
  void Follow(Vector2 screenPx);
  void Write(Vector2 v);
  void Centre();

  bool shown_ = true;
  ResetOnCopy<int, kNoPointer> pointer_;
  Vector2 centre_{0, 0};  // canvas units from the pivot
  Vector2 value_{0, 0};
};

}  // namespace tc
