#pragma once
// Blows: punches and kicks landing, several variants of each so a flurry does not repeat itself.
#include <memory>

namespace tc {

class AudioClip;

class FightSounds {
 public:
  static constexpr int kVariants = 3;

  // variant 0 .. kVariants - 1
  static std::shared_ptr<AudioClip> Punch(int variant);
  static std::shared_ptr<AudioClip> Kick(int variant);
};

}  // namespace tc
