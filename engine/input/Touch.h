#pragma once
// One finger on the screen as the input layer reports it for a frame.
#include "engine/input/InputTypes.h"

namespace tc {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = -1;
  Vector2 position{0.0f};       // px, origin bottom-left, y up
  Vector2 deltaPosition{0.0f};  // px moved since the previous frame
  TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace tc
