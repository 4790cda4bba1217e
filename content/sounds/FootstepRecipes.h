#pragma once
// Footsteps of the hero: on pavement and splashing in shallow water, several variants each so a walk does
// not tick like a clock.
#include <memory>

namespace tc {

class AudioClip;

class FootstepRecipes {
 public:
  static constexpr int kVariants = 4;

  // variant 0 .. kVariants - 1
  static std::shared_ptr<AudioClip> Land(int variant);
  static std::shared_ptr<AudioClip> Water(int variant);
};

}  // namespace tc
