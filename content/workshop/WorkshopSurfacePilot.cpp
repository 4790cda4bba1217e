#include "content/workshop/WorkshopSurfacePilot.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "kits/touch/CrossPlatformInput.h"

namespace tc {
namespace {

float KeyPair(KeyCode negative, KeyCode positive) {
  return (Input::GetKey(positive) ? 1.0f : 0.0f) - (Input::GetKey(negative) ? 1.0f : 0.0f);
}

}  // namespace

void WorkshopSurfacePilot::Update() {
  float turn = KeyPair(KeyCode::J, KeyCode::L);
  float walk = KeyPair(KeyCode::K, KeyCode::I);
  const bool keys = Input::GetKey(KeyCode::I) || Input::GetKey(KeyCode::J) || Input::GetKey(KeyCode::K) ||
                    Input::GetKey(KeyCode::L);
  if (!keys) {
    turn = CrossPlatformInput::GetAxis(stickTurnAxis);
    walk = CrossPlatformInput::GetAxis(stickWalkAxis);
  }
  // Time that stands still stops the walker's clock too: a paused workshop does not hand it to itself.
  idle_ = keys || turn != 0 || walk != 0 ? 0 : idle_ + Time::deltaTime();
  if (!steered()) {
    turn = autoTurn;
    walk = autoWalk;
  }
  CrossPlatformInput::SetAxis(turnAxis, turn);
  CrossPlatformInput::SetAxis(walkAxis, walk);
}

}  // namespace tc
