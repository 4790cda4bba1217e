/*
 * Game code's static calls are passed on to the VirtualInput that the current engine's
 * TouchInputSystem owns, and no state is kept here. Reads and writes first go through WithAxis or
 * WithButton, which hand back the input only when the name is declared. The two Exists queries go
 * straight to Virtual instead.
 */
#include "kits/touch/CrossPlatformInput.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "kits/touch/TouchInputSystem.h"

namespace tc {
namespace {

// Without a current engine this is null, and callers then give 0 or false, or do nothing, with no
// warning logged.
VirtualInput* Virtual() { return Engine::HasCurrent() ? &TouchInputSystem::Get().input() : nullptr; }

VirtualInput* WithAxis(std::string_view name) {
  VirtualInput* input = Virtual();
  if (input == nullptr) return nullptr;
  if (input->HasAxis(name)) return input;
  if (input->FirstMiss("axis", name)) Log::Warning("touch input: the touch layout has no axis '", name, "'");
  return nullptr;
}

VirtualInput* WithButton(std::string_view name) {
  VirtualInput* input = Virtual();
  if (input == nullptr) return nullptr;
  if (input->HasButton(name)) return input;
  if (input->FirstMiss("button", name))
    Log::Warning("touch input: the touch layout has no button '", name, "'");
  return nullptr;
}

}  // namespace

float CrossPlatformInput::GetAxis(std::string_view name) {
  VirtualInput* input = WithAxis(name);
  return input ? input->GetAxis(name) : 0.0f;
}

bool CrossPlatformInput::GetButton(std::string_view name) {
  VirtualInput* input = WithButton(name);
  return input && input->GetButton(name);
}

bool CrossPlatformInput::GetButtonDown(std::string_view name) {
  VirtualInput* input = WithButton(name);
  return input && input->GetButtonDown(name);
}

bool CrossPlatformInput::GetButtonUp(std::string_view name) {
  VirtualInput* input = WithButton(name);
  return input && input->GetButtonUp(name);
}

void CrossPlatformInput::SetAxis(std::string_view name, float value) {
  if (VirtualInput* input = WithAxis(name)) input->SetAxis(name, value);
}

void CrossPlatformInput::SetButtonDown(std::string_view name) {
  // The hold lasts past this call: SetButtonUp is what sets it back to false, so code that presses
  // a button must also release it.
  if (VirtualInput* input = WithButton(name)) input->SetScriptedHold(name, true);
}

void CrossPlatformInput::SetButtonUp(std::string_view name) {
  if (VirtualInput* input = WithButton(name)) input->SetScriptedHold(name, false);
}

// Skips WithAxis, so asking about an optional axis logs no warning.
bool CrossPlatformInput::AxisExists(std::string_view name) {
  VirtualInput* input = Virtual();
  return input && input->HasAxis(name);
}

bool CrossPlatformInput::ButtonExists(std::string_view name) {
  VirtualInput* input = Virtual();
  return input && input->HasButton(name);
}

}  // namespace tc
