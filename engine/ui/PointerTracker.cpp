/*
 * Rebuilds the frame's pointer list from Input: fingers first, then the left mouse button as one
 * more pointer. The order matters, because UpdateMouse searches the fingers already listed to
 * decide whether a press duplicates one of them. The mouse flags carry a press from frame to
 * frame, so Update has to run once in each.
 */
#include "engine/ui/PointerTracker.h"

#include <glm/geometric.hpp>

#include "engine/input/Input.h"

namespace tc {
namespace {

PointerPhase PhaseOf(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began:
      return PointerPhase::Began;
    case TouchPhase::Moved:
      return PointerPhase::Moved;
    case TouchPhase::Stationary:
      return PointerPhase::Stationary;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      return PointerPhase::Ended;
  }
  return PointerPhase::Ended;
}

}  // namespace

void PointerTracker::Update() {
  pointers_.clear();
  const int count = Input::TouchCount();
  for (int i = 0; i < count; ++i) {
    const Touch t = Input::GetTouch(i);
    pointers_.push_back({t.fingerId, t.position, t.deltaPosition, PhaseOf(t.phase)});
  }
  UpdateMouse();
}

void PointerTracker::UpdateMouse() {
  const Vector3 m = Input::MousePosition();
  const Vector2 position{m.x, m.y};
  const bool wentDown = Input::GetKeyDown(KeyCode::Mouse0);
  const bool wentUp = Input::GetKeyUp(KeyCode::Mouse0);

  // Finishes last frame's quick click before looking for a new press, so one frame can hold both
  // an Ended and a Began for the mouse.
  if (mouseEndNext_) {
    mouseEndNext_ = false;
    if (mouseDown_ && !mouseTwin_)
      pointers_.push_back({kMouseId, position, position - mousePx_, PointerPhase::Ended});
    mouseDown_ = mouseTwin_ = false;
  }
  if (wentDown && !mouseDown_) {
    mouseDown_ = true;
    mouseTwin_ = false;
    for (const UiPointer& p : pointers_) {
      // The id test skips that Ended mouse entry, and fingers that have just lifted cannot claim
      // the press.
      if (p.id != kMouseId && p.phase != PointerPhase::Ended &&
          glm::distance(p.positionPx, position) <= kSamePointPx) {
        mouseTwin_ = true;
      }
    }
    mousePx_ = position;
    if (!mouseTwin_) pointers_.push_back({kMouseId, position, {0, 0}, PointerPhase::Began});
    // Down and up in the same frame: seen to begin now and to end in the next frame.
    if (wentUp && !Input::GetKey(KeyCode::Mouse0)) mouseEndNext_ = true;
    return;
  }
  if (!mouseDown_) return;
  const Vector2 delta = position - mousePx_;
  mousePx_ = position;
  // Checking the held state as well ends the press even if no release was reported this frame.
  if (wentUp || !Input::GetKey(KeyCode::Mouse0)) {
    if (!mouseTwin_) pointers_.push_back({kMouseId, position, delta, PointerPhase::Ended});
    mouseDown_ = mouseTwin_ = false;
    return;
  }
  if (!mouseTwin_) {
    pointers_.push_back(
        {kMouseId, position, delta, delta == Vector2(0, 0) ? PointerPhase::Stationary : PointerPhase::Moved});
  }
}

}  // namespace tc
