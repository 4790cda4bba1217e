#pragma once
// Drives the engine's Input through the frame: plays the scripted timeline (headless runs), applies the
// queued events at the start of the frame, and brackets each physics step so that a press is seen by the
// next step. The window layer feeds the same Input.
#include <memory>
#include <optional>

#include "engine/core/EngineSystem.h"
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
  void PlayTimeline(InputTimeline timeline);
  bool timelineFinished() const { return !player_ || player_->Finished(); }

  void BeginFrame(float unscaledDeltaTime) override;
  void BeginFixedStep() override { input_.BeginFixedStep(); }
  void EndFixedStep() override { input_.EndFixedStep(); }

 private:
  Input input_;
  ScriptedInputRouter router_;
  std::unique_ptr<InputTimelinePlayer> player_;
};

}  // namespace tc
