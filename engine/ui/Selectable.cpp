/*
 * Counts the pointers that hold a control and picks its graphic's tint from that count. An
 * accepted press adds one and a release or cancel takes one away, so two fingers keep it pressed
 * until both are gone. Awake supplies the rectangle and graphic used later.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace tc {

// pressCount_ is not copied, so a copy made during a press starts unpressed.
Selectable::Selectable(const Selectable& other)
    : Behaviour(other),
      interactable(other.interactable),
      targetGraphic(other.targetGraphic),
      pressedTint(other.pressedTint),
      disabledTint(other.disabledTint) {}

bool Selectable::OnPointerDown(const UiPointerEvent& /*event*/) {
  if (!IsInteractable()) return false;
  ++pressCount_;
  return true;
}

void Selectable::OnPointerUp(const UiPointerEvent& /*event*/, bool /*releasedOverSelf*/) {
  if (pressCount_ > 0) --pressCount_;
}

void Selectable::OnPointerCancel(int /*pointerId*/) {
  if (pressCount_ > 0) --pressCount_;
}

RectTransform* Selectable::rectTransform() const { return GetComponent<RectTransform>(); }

void Selectable::UpdateTint() {
  Graphic* g = targetGraphic.Get();
  if (g == nullptr) return;
  if (!interactable) {
    g->SetTint(disabledTint);
  } else {
    g->SetTint(pressCount_ > 0 ? pressedTint : UiColor::White());
  }
}

void Selectable::Awake() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
  // The cancel must precede the reset: PressControl reports a release only if the count drops to
  // zero inside OnPointerCancel.
  if (UiSystem* ui = UiSystem::Find()) ui->CancelPointersOf(this);
  pressCount_ = 0;
  UpdateTint();
}

}  // namespace tc
