#pragma once
// Plays an InputTimeline into the engine. Call Advance before Input::BeginFrame each frame: events queue
// on the Input and take effect together at that BeginFrame, in timeline order.
//
// Keys and touches go to the Input. The single scripted finger (id 0) also drives the pointer, the way a
// mouse stands in for a finger on the desktop: touch down moves the pointer there and presses Mouse 0, a
// move drags it (with the matching pointer delta), up releases Mouse 0. A move with no finger down only
// moves the pointer. Axis, button and click events go to the ScriptedInputRouter; a name that nothing
// there knows is warned about once. Pad events go to the pad given to Advance (a pad they reach counts as
// plugged in); without one they are warned about once.
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "engine/input/GamepadState.h"
#include "engine/input/Input.h"
#include "engine/input/InputTimeline.h"
#include "engine/input/ScriptedInputRouter.h"

namespace tc {

class InputTimelinePlayer {
 public:
  // The router must outlive the player.
  InputTimelinePlayer(InputTimeline timeline, const ScriptedInputRouter& router);

  // Applies, in order, every event not yet applied whose time is at or before unscaledSecondsSinceStart (s).
  void Advance(double unscaledSecondsSinceStart, Input& input, GamepadState* pad = nullptr);
  bool Finished() const { return next_ >= timeline_.Events().size(); }

 private:
  void Apply(const InputTimeline::Event& event, Input& input, GamepadState* pad);
  void WarnUnknown(std::string_view what, std::string_view name);

  InputTimeline timeline_;
  const ScriptedInputRouter& router_;
  std::size_t next_ = 0;
  bool fingerDown_ = false;
  Vector2 pointerPx_{0.0f};  // px, where the scripted pointer was last put
  std::set<std::string, std::less<>> warned_;
};

}  // namespace tc
