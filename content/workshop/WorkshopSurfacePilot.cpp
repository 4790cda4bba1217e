#include "content/workshop/WorkshopSurfacePilot.h"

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
  steeredByKeys_ = Input::GetKey(KeyCode::I) || Input::GetKey(KeyCode::J) || Input::GetKey(KeyCode::K) ||
                   Input::GetKey(KeyCode::L);
  CrossPlatformInput::SetAxis(turnAxis, steeredByKeys_ ? KeyPair(KeyCode::J, KeyCode::L) : autoTurn);
  CrossPlatformInput::SetAxis(walkAxis, steeredByKeys_ ? KeyPair(KeyCode::K, KeyCode::I) : autoWalk);
}

}  // namespace tc
