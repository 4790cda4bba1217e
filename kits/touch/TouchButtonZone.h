#pragma once
// A button zone of the touch layer: while a finger (or the mouse) holds it, its virtual button is held.
// Shown, it draws and reports; hidden, it does neither, and a hold in progress is let go.
#include <string>

#include "engine/ui/Selectable.h"

namespace tc {

class TouchButtonZone : public Selectable {
  TC_COMPONENT(TouchButtonZone)

 public:
  std::string buttonName;

  bool shown() const { return shown_; }
  void SetShown(bool shown);

  bool IsRaycastable() const override { return shown_; }
  bool OnPointerDown(const UiPointerEvent& event) override;
  void OnPointerUp(const UiPointerEvent& event, bool releasedOverSelf) override;
  void OnPointerCancel(int pointerId) override;

 private:
  void LetGo();
  bool shown_ = true;
};

}  // namespace tc
