#pragma once
// The pointers of this frame as the UI and the touch layer see them: every finger by its id, and the mouse
// as one more finger (id -1) while its left button is held. The window turns off the mouse events SDL makes
// up from touches, so on a device both real fingers and a real mouse count; a scripted touch, which
// drives the finger and the pointer together, would still arrive twice, so a mouse press that lands where
// a finger just went down is taken for that finger and ignored until it lifts.
#include <vector>

#include "engine/math/MathTypes.h"

namespace tc {

enum class PointerPhase { Began, Moved, Stationary, Ended };

struct UiPointer {
  int id = 0;                // -1 the mouse, otherwise the finger id
  Vector2 positionPx{0, 0};  // screen px, origin bottom-left, y up
  Vector2 deltaPx{0, 0};     // px since the previous frame
  PointerPhase phase = PointerPhase::Began;
};

class PointerTracker {
 public:
  static constexpr int kMouseId = -1;
  static constexpr float kSamePointPx = 2.0f;  // a mouse press this close to a finger is that finger

  // Reads the active Input; call once per frame after it has taken the frame's events.
  void Update();
  const std::vector<UiPointer>& pointers() const { return pointers_; }

 private:
  void UpdateMouse();

  std::vector<UiPointer> pointers_;
  bool mouseDown_ = false;     // the mouse counts as a pointer now
  bool mouseTwin_ = false;     // the held mouse button is a finger reported twice
  bool mouseEndNext_ = false;  // a click that went down and up in one frame ends in the next
  Vector2 mousePx_{0, 0};
};

}  // namespace tc
