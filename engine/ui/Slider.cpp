/*
 * Holds a number within two limits and shows it by moving the anchors of a fill and a handle.
 * Pointer input becomes a 0 to 1 fraction along the slider's axis and goes through
 * SetNormalizedValue to SetValue, which clamps, redraws and then notifies.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace tc {

float Slider::Clamped(float v) const {
  // The limits may be given in either order, but std::clamp requires lo <= hi.
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  // Read through value(), so it is clamped to the current limits: with 5 stored and maxValue
  // lowered to 3, SetValue(5) compares 3 with 3 and stays silent.
  const float before = value();
  value_ = Clamped(v);
  UpdateVisuals();
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clamped(v);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // Equal limits would divide by zero. Swapped limits work: from 10 to 0, a value of 7.5 gives
  // -2.5 / -10 = 0.25.
  return maxValue == minValue ? 0.0f : std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
  SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

bool Slider::Reversed() const {
  return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}
bool Slider::Vertical() const {
  return direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  const int axis = Vertical() ? 1 : 0;
  if (RectTransform* fill = fillRect.Get()) {
    Vector2 lo{0, 0}, hi{1, 1};
    if (Reversed()) {
      // A reversed fill grows from the far end: t = 0.25 spans 0.75 to 1.
      lo[axis] = 1 - t;
    } else {
      hi[axis] = t;
    }
    fill->SetAnchors(lo, hi);
  }
  if (RectTransform* handle = handleRect.Get()) {
    Vector2 lo{0, 0}, hi{1, 1};
    lo[axis] = hi[axis] = Reversed() ? 1 - t : t;
    handle->SetAnchors(lo, hi);
  }
}

void Slider::SetFromPointer(Vector2 screenPx) {
  const RectTransform* rect = rectTransform();
  if (rect == nullptr || !rect->hasLayout()) return;
  const Vector2 n = rect->ScreenToNormalized(screenPx);
  const float along = Vertical() ? n.y : n.x;
  SetNormalizedValue(Reversed() ? 1 - along : along);
}

bool Slider::OnPointerDown(const UiPointerEvent& event) {
  if (!Selectable::OnPointerDown(event)) return false;
  SetFromPointer(event.positionPx);
  return true;
}

void Slider::OnPointerDrag(const UiPointerEvent& event) {
  if (IsInteractable()) SetFromPointer(event.positionPx);
}

}  // namespace tc
