#include "game/core/GameInput.h"

#include "engine/input/Input.h"
#include "game/core/GameControl.h"
#include "kits/touch/CrossPlatformInput.h"

namespace tc {
namespace {

// The table is indexed by the enumeration: a row out of place would answer for the wrong action.
constexpr bool RowsInOrder() {
  for (std::size_t i = 0; i < kGameActions.size(); ++i) {
    if (static_cast<std::size_t>(kGameActions[i].action) != i) return false;
  }
  return true;
}
static_assert(RowsInOrder(), "kGameActions must list the actions in GameAction's order");
static_assert(kGameActions.size() == static_cast<std::size_t>(GameAction::LaserMagic) + 1);

// The touch button the live mode reads for the action, or empty when it reads the key.
std::string_view TouchButtonRead(GameAction action) {
  return GameInput::TouchMode() ? BindingOf(action).touchButton : std::string_view{};
}

}  // namespace

bool GameInput::TouchMode() {
  return GameControl::manager && GameControl::manager->controlMode == ControlMode::touch;
}

bool GameInput::Held(GameAction action) {
  const std::string_view button = TouchButtonRead(action);
  return button.empty() ? Input::GetKey(BindingOf(action).key) : CrossPlatformInput::GetButton(button);
}

bool GameInput::Pressed(GameAction action) {
  const std::string_view button = TouchButtonRead(action);
  return button.empty() ? Input::GetKeyDown(BindingOf(action).key)
                        : CrossPlatformInput::GetButtonDown(button);
}

bool GameInput::Released(GameAction action) {
  const std::string_view button = TouchButtonRead(action);
  return button.empty() ? Input::GetKeyUp(BindingOf(action).key) : CrossPlatformInput::GetButtonUp(button);
}

bool GameInput::HeldKeyOrTap(GameAction action) {
  const std::string_view button = TouchButtonRead(action);
  return button.empty() ? Input::GetKey(BindingOf(action).key) : CrossPlatformInput::GetButtonDown(button);
}

float GameInput::Axis(std::string_view name) {
  return TouchMode() ? CrossPlatformInput::GetAxis(name) : Input::GetAxis(name);
}

}  // namespace tc
