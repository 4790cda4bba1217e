/*
 * Keeps the launchers and the shared gun flags matched to the current gun number, a global.
 * Switching and the frame update both settle that number first, then enable its launcher and
 * disable the rest; firing comes last, so it uses the gun just settled on.
 */
#include "game/player/GunController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/core/Data.h"
#include "game/core/GameControl.h"
#include "game/core/GameModes.h"
#include "game/core/GlobalConstant.h"
#include "game/core/TouchZones.h"
#include "game/player/GunFire.h"
#include "kits/touch/TouchControls.h"
#include "kits/weapons/WeaponLauncher.h"

namespace tc {

namespace {
using G = GlobalConstant;
}  // namespace

WeaponLauncher* GunController::Current() const {
  // A number outside the list gives null, as an empty slot does, so callers must check.
  const int gun = G::CurrrentGun;
  if (gun < 0 || gun >= static_cast<int>(launchers.size())) return nullptr;
  return launchers[static_cast<size_t>(gun)].Get();
}

void GunController::Start() {
  if (!touchControl) touchControl = FindObjectOfType<TouchControls>();
  const std::vector<int> guns = Data::Instance().GetPurchaseGunsList();
  if (G::Mode != kModeShooting && !guns.empty() && touchControl)
    touchControl->ShowZone(kTouchZoneShootControl);
  RunOnlyCurrent();
}

void GunController::RunOnlyCurrent() {
  // While the guns are halted this is null, which no filled slot equals, so the loop disables
  // every launcher.
  WeaponLauncher* current = GunFire::GunsHalted() ? nullptr : Current();
  for (const Ref<WeaponLauncher>& launcher : launchers) {
    if (launcher) launcher->SetEnabled(launcher.Get() == current);
  }
}

void GunController::SwitchGun() {
  G::isSwitchButtonPress = true;
  const std::vector<int> guns = Data::Instance().GetPurchaseGunsList();
  if (guns.empty()) return;
  auto at = std::find(guns.begin(), guns.end(), G::CurrrentGun);
  // With guns 2, 5 and 7 owned, 5 gives 7, 7 gives 2, and a number not owned gives 2.
  G::CurrrentGun = at == guns.end() || std::next(at) == guns.end() ? guns.front() : *std::next(at);
  RunOnlyCurrent();
}

void GunController::Update() {
  if (const WeaponLauncher* current = Current(); current && !current->isEnemyGun)
    G::isPistol = current->isPistol;
  if (G::isChangeControllToFire) {
    // Cleared before the list is read, so the request is used up even with no gun owned.
    G::isChangeControllToFire = false;
    const std::vector<int> guns = Data::Instance().GetPurchaseGunsList();
    if (!guns.empty()) G::CurrrentGun = guns.front();
  }
  RunOnlyCurrent();
  WeaponLauncher* current = Current();
  G::isReloadingTime = current != nullptr && current->isReloading();
  if (GameControl::isShooting && current != nullptr) GunFire::Attempt(*current, Time::deltaTime());
}

}  // namespace tc
