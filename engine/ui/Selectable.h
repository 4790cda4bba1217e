#pragma once
// Base of the controls that answer the pointer: buttons, press/release controls, sliders, scroll views,
// and the touch layer's zones and sticks.
//
// The UiSystem sends a press to the first control found from the element under the pointer up through
// its parents. A control that takes the press (OnPointerDown returns true) owns that pointer until it is
// lifted: it sees every move, and its release, wherever the pointer goes. A control that is not
// interactable still swallows the press, so nothing behind it (or the game) sees it.
// When a control is disabled or its object switched off while it owns pointers, it gets OnPointerCancel.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTypes.h"

namespace tc {

class RectTransform;

struct UiPointerEvent {
  int pointerId = 0;              // -1 the mouse, otherwise a finger
  Vector2 positionPx{0, 0};       // screen px, origin bottom-left, y up
  Vector2 deltaPx{0, 0};          // px moved this frame
  Vector2 pressPositionPx{0, 0};  // where the pointer went down
};

class Selectable : public Behaviour {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // tinted by the control's state; the Graphic on this object when left unset
  Vector4 pressedTint{0.78f, 0.78f, 0.78f, 1};
  Vector4 disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  // Takes presses even without a graphic that does (zones, scroll views).
  virtual bool IsRaycastable() const { return false; }
  // Keeps the pointer when it moves: a pressed button hands a drag over to an enclosing scroll view,
  // controls that want the drag do not.
  virtual bool WantsDrag() const { return false; }
  bool isPressed() const { return pressCount_ > 0; }
  // Clips the children's drawing and presses to this rectangle (scroll views).
  virtual bool ClipsChildren() const { return false; }
  // Called by the layout pass after this rectangle and before its children (a slider places its fill).
  virtual void OnLayout() {}

  // --- from the UiSystem ---
  virtual bool OnPointerDown(const UiPointerEvent& event);
  virtual void OnPointerDrag(const UiPointerEvent& /*event*/) {}
  virtual void OnPointerUp(const UiPointerEvent& event, bool releasedOverSelf);
  virtual void OnPointerCancel(int pointerId);

  RectTransform* rectTransform() const;
  void UpdateTint();

  void Awake() override;
  void OnDisable() override;

 protected:
  Selectable() = default;
  Selectable(const Selectable& other);
  int pressCount_ = 0;  // pointers holding this control; engine state, reset in copies
};

}  // namespace tc
