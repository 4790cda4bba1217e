#pragma once
// The hero's guns: one weapon-kit launcher per gun number, of which only the current one
// (GlobalConstant::CurrrentGun) runs. On creation it offers the aim button (touch zone 2) outside the
// shooting mode once the save owns a gun. Each frame it keeps the pistol flag and the reloading flag in
// step with the current gun, takes the first owned gun when shoot control has just started, holds every
// launcher (and so its reload) while the game is paused, guided or over, and fires for the vehicle
// controls' shoot button. The fire input on foot is GunHandler's; both fire through GunFire::Attempt.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class TouchControls;
class WeaponLauncher;

class GunController : public Behaviour {
  TC_COMPONENT(GunController)

 public:
  std::vector<Ref<WeaponLauncher>> launchers;  // by gun number (designer)
  Ref<TouchControls> touchControl;             // found on creation when not set

  // The launcher of GlobalConstant::CurrrentGun, or null when that number has none.
  WeaponLauncher* Current() const;
  // The next owned gun, in purchase order and back to the first after the last, becomes current.
  void SwitchGun();

  void Start() override;
  void Update() override;

 private:
  // Only the current launcher runs, and none while the game holds the guns.
  void RunOnlyCurrent();
};

}  // namespace tc
