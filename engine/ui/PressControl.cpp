#include "engine/ui/PressControl.h"

namespace tc {

bool PressControl::OnPointerDown(const UiPointerEvent& event) {
  const bool wasHeld = held();
  if (!Selectable::OnPointerDown(event)) return false;
  Report(wasHeld);
  return true;
}

void PressControl::OnPointerUp(const UiPointerEvent& event, bool releasedOverSelf) {
  const bool wasHeld = held();
  Selectable::OnPointerUp(event, releasedOverSelf);
  Report(wasHeld);
}

void PressControl::OnPointerCancel(int pointerId) {
  const bool wasHeld = held();
  Selectable::OnPointerCancel(pointerId);
  Report(wasHeld);
}

// A second finger on a held control changes nothing; only the first press and the last release report.
void PressControl::Report(bool wasHeld) {
  if (held() == wasHeld) return;
  onHeldChanged.Invoke(held());
  onValueChanged.Invoke(value());
}

}  // namespace tc
