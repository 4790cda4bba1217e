#include "engine/input/InputSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace tc {

InputSystem::InputSystem() { Input::SetActive(&input_); }

InputSystem::~InputSystem() {
  if (&Input::Active() == &input_) Input::SetActive(nullptr);
}

InputSystem& InputSystem::Get() {
  Engine& engine = Engine::Current();
  if (auto* existing = engine.FindSystem<InputSystem>()) return *existing;
  return *engine.AdoptSystem(std::make_unique<InputSystem>());
}

void InputSystem::PlayTimeline(InputTimeline timeline) {
  player_ = std::make_unique<InputTimelinePlayer>(std::move(timeline), router_);
}

void InputSystem::BeginFrame(float unscaledDeltaTime) {
  if (poll_) poll_();
  // The window clears its own pad's went-down flags before it polls.
  if (pad_ == nullptr) ownPad_.BeginFrame();
  // The timeline is in unscaled seconds since start; this frame's time has already been added.
  if (player_) player_->Advance(Time::realtimeSinceStartup(), input_, &gamepad());
  mapper_.FeedInput(gamepad(), input_, unscaledDeltaTime);
  input_.BeginFrame(unscaledDeltaTime);
  mapper_.FeedTouch(input_.lastDevice());
}

}  // namespace tc
