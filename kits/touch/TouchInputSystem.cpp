/*
 * Connects outside input sources and the touch control sets to one VirtualInput. The constructor
 * installs handlers in the InputSystem's router and gamepad mapper, and the destructor withdraws
 * them. Enabled control sets register here, take on the current pad state and get their look
 * update in BeginFrame.
 */
#include "kits/touch/TouchInputSystem.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiSystem.h"
#include "kits/touch/TouchControls.h"

namespace tc {

TouchInputSystem::TouchInputSystem() {
  ScriptedInputRouter& router = InputSystem::Get().router();
  router.SetAxisHandler([this](std::string_view name, float value) { return input_.SetAxis(name, value); });
  router.SetButtonHandler(
      [this](std::string_view name, bool down) { return input_.SetScriptedHold(name, down); });
  InputSystem::Get().gamepadMapper().SetTouchHandlers(
      [this](std::string_view name, float value) { return input_.SetAxis(name, value); },
      [this](std::string_view name, bool down) { return down ? input_.Hold(name) : input_.LetGo(name); },
      [this](bool padLeads) { SetPadHidden(padLeads); });
}

TouchInputSystem::~TouchInputSystem() {
  if (!Engine::HasCurrent()) return;
  // The handlers capture this, so they must not stay behind in an InputSystem that outlives this
  // object. FindSystem avoids creating one during shutdown.
  if (auto* inputSystem = Engine::Current().FindSystem<InputSystem>()) {
    inputSystem->router().SetAxisHandler({});
    inputSystem->router().SetButtonHandler({});
    inputSystem->gamepadMapper().SetTouchHandlers({}, {});
  }
}

TouchInputSystem& TouchInputSystem::Get() {
  Engine& engine = Engine::Current();
  if (auto* existing = engine.FindSystem<TouchInputSystem>()) return *existing;
  UiSystem::Get();  // the UI hands out this frame's pointers first
  return *engine.AdoptSystem(std::make_unique<TouchInputSystem>());
}

TouchInputSystem* TouchInputSystem::Find() {
  return Engine::HasCurrent() ? Engine::Current().FindSystem<TouchInputSystem>() : nullptr;
}

void TouchInputSystem::AddControls(TouchControls* controls) {
  if (std::ranges::find(controls_, Ref<TouchControls>(controls)) == controls_.end())
    controls_.emplace_back(controls);
  // Runs even for a set already listed, so one enabled while the gamepad leads is hidden at once.
  controls->SetPadHidden(padHidden_);
}

void TouchInputSystem::RemoveControls(TouchControls* controls) {
  // Also sweeps out references whose component is gone.
  std::erase_if(controls_, [&](const Ref<TouchControls>& c) { return !c || c.Get() == controls; });
}

void TouchInputSystem::SetPadHidden(bool hidden) {
  if (hidden == padHidden_) return;
  padHidden_ = hidden;
  // Walks a copy, so a set that registers or leaves during the loop cannot invalidate the
  // iteration. padHidden_ is already updated, so a newcomer gets the new state from AddControls.
  for (const Ref<TouchControls>& c : std::vector<Ref<TouchControls>>(controls_)) {
    if (TouchControls* controls = c.Get()) controls->SetPadHidden(hidden);
  }
}

void TouchInputSystem::BeginFrame(float /*unscaledDeltaTime*/) {
  UiSystem* ui = UiSystem::Find();
  if (ui == nullptr) return;
  for (const Ref<TouchControls>& c : std::vector<Ref<TouchControls>>(controls_)) {
    if (TouchControls* controls = c.Get()) controls->UpdateLook(*ui, input_);
  }
}

}  // namespace tc
