/*
 * Keeps counted names for axes and buttons and answers reads from the state stored under them.
 * Hold, LetGo and SetScriptedHold each change a button and then pass it to Changed, which stamps
 * the frame number and the physics-step flag when the button really went down or up. GetButtonDown
 * and GetButtonUp read one stamp or the other, so EndFixedStep must run after a physics step or
 * the next one sees the same press again.
 */
#include "kits/touch/VirtualInput.h"

#include "engine/core/Time.h"

namespace tc {

void VirtualInput::AddAxis(const std::string& name) { ++axes_[name].refs; }

// Dropping the last reference erases the entry with its state, so a name added again later starts
// afresh.
void VirtualInput::RemoveAxis(const std::string& name) {
  auto it = axes_.find(name);
  if (it != axes_.end() && --it->second.refs <= 0) axes_.erase(it);
}

void VirtualInput::AddButton(const std::string& name) { ++buttons_[name].refs; }

void VirtualInput::RemoveButton(const std::string& name) {
  auto it = buttons_.find(name);
  if (it != buttons_.end() && --it->second.refs <= 0) buttons_.erase(it);
}

bool VirtualInput::SetAxis(std::string_view name, float value) {
  auto it = axes_.find(name);
  if (it == axes_.end()) return false;
  it->second.value = value;
  return true;
}

// The caller reads held() before its change and passes it in. A second finger takes holds from 1
// to 2, held() stays true, and no second press is stamped.
void VirtualInput::Changed(Button& b, bool wasHeld) {
  if (b.held() == wasHeld) return;
  if (b.held()) {
    b.downFrame = Time::frameCount();
    b.stepDown = true;
  } else {
    b.upFrame = Time::frameCount();
    b.stepUp = true;
  }
}

bool VirtualInput::Hold(std::string_view name) {
  auto it = buttons_.find(name);
  if (it == buttons_.end()) return false;
  const bool was = it->second.held();
  ++it->second.holds;
  Changed(it->second, was);
  return true;
}

bool VirtualInput::LetGo(std::string_view name) {
  auto it = buttons_.find(name);
  if (it == buttons_.end()) return false;
  const bool was = it->second.held();
  // Stops at 0, so a surplus release cannot swallow a later press.
  if (it->second.holds > 0) --it->second.holds;
  Changed(it->second, was);
  return true;
}

bool VirtualInput::SetScriptedHold(std::string_view name, bool down) {
  auto it = buttons_.find(name);
  if (it == buttons_.end()) return false;
  const bool was = it->second.held();
  it->second.scripted = down;
  Changed(it->second, was);
  return true;
}

float VirtualInput::GetAxis(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second.value;
}

bool VirtualInput::GetButton(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.held();
}

bool VirtualInput::GetButtonDown(std::string_view name) const {
  auto it = buttons_.find(name);
  if (it == buttons_.end()) return false;
  return Time::inFixedTimeStep() ? it->second.stepDown : it->second.downFrame == Time::frameCount();
}

bool VirtualInput::GetButtonUp(std::string_view name) const {
  auto it = buttons_.find(name);
  if (it == buttons_.end()) return false;
  return Time::inFixedTimeStep() ? it->second.stepUp : it->second.upFrame == Time::frameCount();
}

void VirtualInput::EndFixedStep() {
  for (auto& [name, b] : buttons_) b.stepDown = b.stepUp = false;
}

bool VirtualInput::FirstMiss(std::string_view kind, std::string_view name) {
  // The insert succeeds only for a new pair, so a name is reported once per kind.
  return misses_.insert(std::string(kind) + ":" + std::string(name)).second;
}

}  // namespace tc
