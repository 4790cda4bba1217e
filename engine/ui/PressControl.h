#pragma once
// A control that reports while it is held: a pedal, a steering button, a fire button. It is held from the
// press to the release of the pointer wherever that happens (a thumb slides off a pedal and the car keeps
// going until it lifts), and it is let go when the control is disabled or hidden while held.
//
// value() is pressedValue while held and releasedValue otherwise; onValueChanged and onHeldChanged fire on
// each change (a steering button: pressedValue -1 to steer left).
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace tc {

class PressControl : public Selectable {
  TC_COMPONENT(PressControl)

 public:
  float pressedValue = 1;
  float releasedValue = 0;
  UiEvent<float> onValueChanged;
  UiEvent<bool> onHeldChanged;

  bool held() const { return isPressed(); }
  float value() const { return held() ? pressedValue : releasedValue; }

  bool OnPointerDown(const UiPointerEvent& event) override;
  void OnPointerUp(const UiPointerEvent& event, bool releasedOverSelf) override;
  void OnPointerCancel(int pointerId) override;

 private:
  void Report(bool wasHeld);
};

}  // namespace tc
