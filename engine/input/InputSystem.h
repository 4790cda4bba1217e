#pragma once
// Drives the engine's Input through the frame: plays the scripted timeline (headless runs), applies the
// queued events at the start of the frame, and brackets each physics step so that a press is seen by the
// next step. The window layer feeds the same Input.
//
// The gamepad: the window hands over its pad (SetGamepad); without one the system's own pad is used, which
// only the scripted timeline drives. Each frame the gamepad mapper turns the pad into keys and axes before
// the frame's events apply, and into the touch layer's names once the frame's last device is known.
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/EngineSystem.h"
#include "engine/input/GamepadMapper.h"
#include "engine/input/GamepadState.h"
#include "engine/input/Input.h"
#include "engine/input/InputTimelinePlayer.h"
#include "engine/input/ScriptedInputRouter.h"

namespace tc {

class InputSystem final : public EngineSystem {
 public:
  InputSystem();
  ~InputSystem() override;

  // The current engine's input system, adopted into the engine on first use.
  static InputSystem& Get();

  Input& input() { return input_; }
  ScriptedInputRouter& router() { return router_; }
  GamepadMapper& gamepadMapper() { return mapper_; }
  // The pad the mapper reads and the timeline drives: the window's, else the system's own.
  GamepadState& gamepad() { return pad_ != nullptr ? *pad_ : ownPad_; }
  // The pad must outlive its use; nullptr goes back to the system's own.
  void SetGamepad(GamepadState* pad) { pad_ = pad; }
  // The window's event poll, run first in every frame's input stage so that what arrived is applied in the
  // same frame whatever the order of the engine's systems. An empty function removes it.
  void SetPoller(std::function<void()> poll) { poll_ = std::move(poll); }
  void PlayTimeline(InputTimeline timeline);
  bool timelineFinished() const { return !player_ || player_->Finished(); }

  void BeginFrame(float unscaledDeltaTime) override;
  void BeginFixedStep() override { input_.BeginFixedStep(); }
  void EndFixedStep() override { input_.EndFixedStep(); }

 private:
  Input input_;
  ScriptedInputRouter router_;
  GamepadMapper mapper_;
  GamepadState ownPad_;
  GamepadState* pad_ = nullptr;
  std::function<void()> poll_;
  std::unique_ptr<InputTimelinePlayer> player_;
};

}  // namespace tc
