#pragma once
// The touch layer's place in the frame, adopted by the current engine on first use (after the UiSystem,
// so the zones and sticks have had this frame's pointers): it owns the virtual axes and buttons, feeds the
// look areas from the fingers the UI did not take, closes the buttons' physics-step window, and answers the
// scripted timeline's axis and button events.
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "kits/touch/VirtualInput.h"

namespace tc {

class TouchControls;

class TouchInputSystem final : public EngineSystem {
 public:
  TouchInputSystem();
  ~TouchInputSystem() override;

  static TouchInputSystem& Get();
  static TouchInputSystem* Find();

  VirtualInput& input() { return input_; }
  void AddControls(TouchControls* controls);
  void RemoveControls(TouchControls* controls);

  void BeginFrame(float unscaledDeltaTime) override;
  void EndFixedStep() override { input_.EndFixedStep(); }

 private:
  VirtualInput input_;
  std::vector<Ref<TouchControls>> controls_;
};

}  // namespace tc
