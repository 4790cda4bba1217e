#pragma once
// The game's rules for one fire attempt of a gun, the hero's or an enemy's: whether a shot may leave this
// frame, what it costs the hero's shared ammunition, the hero's first-shot delay, and the blood an enemy's
// shot leaves on its target. The weapon kit's launcher does the shooting itself.
//
// Callers: the hero's gun handler once per frame while fire is held, the gun controller for the vehicle
// controls' shoot button, and every enemy or policeman whose gun is ready to fire.
namespace tc {

class WeaponLauncher;

class GunFire {
 public:
  static constexpr float kFirstShotDelay = 0.8f;  // s a burst of the hero's waits before its first shot
  static constexpr float kBloodTime = 1;          // s an enemy's hit shows blood on its target

  // One attempt by launcher, frameTime s after the last; true when a shot left. The hero's attempt aims
  // through the screen centre, an enemy's at its launcher's target finder.
  static bool Attempt(WeaponLauncher& launcher, float frameTime);
  // No gun runs while the game is paused, the guide talks, or the level is over.
  static bool GunsHalted();
};

}  // namespace tc
