/*
 * Turns pointer events on a zone into Hold and LetGo calls on the virtual button named by
 * buttonName. Selectable decides whether a press counts, and its pressed state pairs the release
 * with the hold.
 */
#include "kits/touch/TouchButtonZone.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "kits/touch/TouchInputSystem.h"

namespace tc {

void TouchButtonZone::SetShown(bool shown) {
  if (!shown && shown_) {
    if (UiSystem* ui = UiSystem::Find()) ui->CancelPointersOf(this);
  }
  shown_ = shown;
  for (Graphic* g : GetComponentsInChildren<Graphic>(true)) g->SetEnabled(shown);
}

bool TouchButtonZone::OnPointerDown(const UiPointerEvent& event) {
  if (!shown_ || !Selectable::OnPointerDown(event)) return false;
  TouchInputSystem::Get().input().Hold(buttonName);
  return true;
}

void TouchButtonZone::OnPointerUp(const UiPointerEvent& event, bool releasedOverSelf) {
  // Tested before the base class handles the release, so a zone that was not pressed lets nothing
  // go.
  if (!isPressed()) return;
  Selectable::OnPointerUp(event, releasedOverSelf);
  LetGo();
}

void TouchButtonZone::OnPointerCancel(int pointerId) {
  if (!isPressed()) return;
  Selectable::OnPointerCancel(pointerId);
  LetGo();
}

void TouchButtonZone::LetGo() {
  // Find, not Get, so a late release does not create the system.
  if (TouchInputSystem* system = TouchInputSystem::Find()) system->input().LetGo(buttonName);
}

}  // namespace tc
