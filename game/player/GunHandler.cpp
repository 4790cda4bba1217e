#include "game/player/GunHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/GameInput.h"
#include "game/core/GlobalConstant.h"
#include "game/player/GunController.h"
#include "game/player/GunFire.h"
#include "kits/weapons/WeaponLauncher.h"

namespace tc {

namespace {
using G = GlobalConstant;
}  // namespace

void GunHandler::Start() {
  if (!controller) controller = gameObject()->GetComponent<GunController>();
}

void GunHandler::Update() {
  if (!controller) return;
  const bool live = !GameInput::TouchMode() || G::isShootControlOn;
  if (live && GameInput::Held(GameAction::Fire)) {
    if (WeaponLauncher* gun = controller->Current()) GunFire::Attempt(*gun, Time::deltaTime());
  } else {
    G::firtFireTime = GunFire::kFirstShotDelay;
  }
  // The edge, not the held key: held, the switch would cycle the guns at the frame rate.
  if (live && GameInput::Pressed(GameAction::SwitchGun)) controller->SwitchGun();
}

}  // namespace tc
