#pragma once
// Guns, breaking targets and the hero's rope.
#include <memory>

namespace tc {

class AudioClip;

class WeaponSounds {
 public:
  static std::shared_ptr<AudioClip> Pistol();
  // Bigger than the pistol: a harder crack, a deeper boom and the street answering twice.
  static std::shared_ptr<AudioClip> Rifle();
  // Lighter and shorter than the pistol, made to be heard ten times a second.
  static std::shared_ptr<AudioClip> Smg();
  // The biggest: a wide, low blast and a long roll down the street.
  static std::shared_ptr<AudioClip> Shotgun();
  // A shooting-mode bottle shattering: glass ringing over a crash.
  static std::shared_ptr<AudioClip> BottleBreak();
  // The rope whipping out and catching.
  static std::shared_ptr<AudioClip> RopeThrow();
};

}  // namespace tc
