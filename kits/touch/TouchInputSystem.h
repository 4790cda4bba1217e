#pragma once
// The touch layer's place in the frame, adopted by the current engine on first use (after the UiSystem,
// so the zones and sticks have had this frame's pointers): it owns the virtual axes and buttons, feeds the
// look areas from the fingers the UI did not take, closes the buttons' physics-step window, and answers the
// scripted timeline's axis and button events and the gamepad mapper's touch names (a pad button holds its
// virtual button the way a finger on the zone does).
//
// While the gamepad is the last device used, every control set hides its sticks, zones and look area
// (TouchControls::SetPadHidden); a finger, the mouse or the keyboard brings them back. Hiding changes only
// what is drawn and touchable: which zones the game has shown or hidden is kept.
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
  bool padHidden() const { return padHidden_; }
  // Hides or shows every control set; the gamepad mapper calls it each frame before the UI's turn.
  void SetPadHidden(bool hidden);
  void EndFixedStep() override { input_.EndFixedStep(); }

 private:
  VirtualInput input_;
  std::vector<Ref<TouchControls>> controls_;
  bool padHidden_ = false;
};

}  // namespace tc
