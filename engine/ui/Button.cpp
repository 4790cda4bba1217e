#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace tc {

bool Button::Click() {
  if (!IsInteractable()) return false;
  ++clickCount_;
  // Keep the name: a listener may rename or destroy the object.
  const std::string name = gameObject()->name();
  const int argument = clickArgument;
  onClick.Invoke();
  onClickName.Invoke(name);
  onClickInt.Invoke(argument);
  return true;
}

void Button::OnPointerUp(const UiPointerEvent& event, bool releasedOverSelf) {
  const bool wasPressed = isPressed();
  Selectable::OnPointerUp(event, releasedOverSelf);
  if (wasPressed && releasedOverSelf) Click();
}

}  // namespace tc
