/*
 * Turns one finger into two axis values and the positions of a ring and a knob. A press that
 * Selectable accepts ties the stick to that pointer id and fixes the centre; later drags of the
 * same id go through Follow, which measures the offset, maps it with Reading and writes both axes.
 * Release and cancel end in Centre, which frees the pointer and zeroes the axes. While one pointer
 * holds the stick, events of others are ignored.
 */
#include "kits/touch/TouchStick.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "kits/touch/TouchInputSystem.h"

namespace tc {

// Keeps the direction and remaps only the length. With r 90 and dz 0.15, an offset of (45, 0) has
// length 0.5 and reads (0.5 - 0.15) / 0.85, about 0.41; from 90 on it reads 1.
Vector2 TouchStick::Reading(Vector2 offset, float r, float dz) {
  if (r <= 0) return {0, 0};
  Vector2 n = offset / r;
  const float length = glm::length(n);
  if (length <= dz || length <= 0) return {0, 0};
  const float clamped = std::min(length, 1.0f);
  const float scaled = dz < 1 ? (clamped - dz) / (1 - dz) : 0.0f;
  return n / length * scaled;
}

void TouchStick::SetShown(bool shown) {
  if (!shown && shown_) {
    if (UiSystem* ui = UiSystem::Find()) ui->CancelPointersOf(this);
    Write({0, 0});
  }
  shown_ = shown;
  for (Graphic* g : GetComponentsInChildren<Graphic>(true)) g->SetEnabled(shown);
}

bool TouchStick::OnPointerDown(const UiPointerEvent& event) {
  if (!shown_ || pointer_ != kNoPointer || !Selectable::OnPointerDown(event)) return false;
  pointer_ = event.pointerId;
  const RectTransform* rect = rectTransform();
  // Local points count from the pivot, so the middle is (0.5 - pivot) times the size: pivot (0, 0)
  // and size 300 give (150, 150). Ring and knob positions subtract it, which makes zero their rest
  // position.
  const Vector2 middle = rect ? (Vector2(0.5f, 0.5f) - rect->pivot) * rect->rect().size() : Vector2(0, 0);
  centre_ = floating && rect ? rect->ScreenToLocal(event.positionPx) : middle;
  if (RectTransform* b = base.Get()) b->anchoredPosition = centre_ - middle;
  Follow(event.positionPx);
  return true;
}

void TouchStick::OnPointerDrag(const UiPointerEvent& event) {
  if (event.pointerId == pointer_) Follow(event.positionPx);
}

void TouchStick::OnPointerUp(const UiPointerEvent& event, bool releasedOverSelf) {
  if (event.pointerId != pointer_) return;
  Selectable::OnPointerUp(event, releasedOverSelf);
  Centre();
}

void TouchStick::OnPointerCancel(int pointerId) {
  if (pointerId != pointer_) return;
  Selectable::OnPointerCancel(pointerId);
  Centre();
}

void TouchStick::Follow(Vector2 screenPx) {
  const RectTransform* rect = rectTransform();
  if (rect == nullptr || !rect->hasLayout()) return;
  const Vector2 offset = rect->ScreenToLocal(screenPx) - centre_;
  Write(Reading(offset, radius, deadZone));
  if (RectTransform* k = knob.Get()) {
    const float length = glm::length(offset);
    const Vector2 middle = (Vector2(0.5f, 0.5f) - rect->pivot) * rect->rect().size();
    k->anchoredPosition = centre_ - middle + (length > radius ? offset / length * radius : offset);
  }
}

void TouchStick::Centre() {
  pointer_ = kNoPointer;
  Write({0, 0});
  if (RectTransform* k = knob.Get()) k->anchoredPosition = {0, 0};
  if (RectTransform* b = base.Get()) b->anchoredPosition = {0, 0};
}

void TouchStick::Write(Vector2 v) {
  value_ = v;
  if (TouchInputSystem* system = TouchInputSystem::Find()) {
    system->input().SetAxis(horizontalAxis, v.x);
    system->input().SetAxis(verticalAxis, v.y);
  }
}

}  // namespace tc
