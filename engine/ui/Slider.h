#pragma once
// A value between minValue and maxValue shown by a fill rectangle (and an optional handle) that spans the
// slider's rectangle in proportion. When interactable, a press or drag sets the value from the pointer;
// a HUD bar (stamina, health) is a slider that is not interactable and is set by code.
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace tc {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
  TC_COMPONENT(Slider)

 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;    // stretched from the start edge to the value
  Ref<RectTransform> handleRect;  // anchored at the value
  UiEvent<float> onValueChanged;

  float value() const { return Clamped(value_); }
  // Clamps (and rounds with wholeNumbers); listeners hear of a change.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float normalizedValue() const;
  void SetNormalizedValue(float t);
  // Moves the fill and handle to the value; done on every change and each layout.
  void UpdateVisuals();

  bool WantsDrag() const override { return true; }
  void OnLayout() override { UpdateVisuals(); }
  bool OnPointerDown(const UiPointerEvent& event) override;
  void OnPointerDrag(const UiPointerEvent& event) override;

 private:
  float Clamped(float v) const;
  void SetFromPointer(Vector2 screenPx);
  bool Reversed() const;
  bool Vertical() const;

  float value_ = 0;
};

}  // namespace tc
