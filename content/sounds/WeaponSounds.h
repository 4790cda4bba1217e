#pragma once
// Guns and the hero's rope.
#include <memory>

namespace tc {

class AudioClip;

class WeaponSounds {
 public:
  static std::shared_ptr<AudioClip> Pistol();
  // Bigger than the pistol: a harder crack, a deeper boom and the street answering twice.
  static std::shared_ptr<AudioClip> Rifle();
  // The rope whipping out and catching.
  static std::shared_ptr<AudioClip> RopeThrow();
};

}  // namespace tc
