#pragma once
// Footsteps of the hero: on pavement and splashing in shallow water, several variants each so a walk does
// not tick like a clock; and the strokes he makes swimming, as one loop.
#include <memory>

namespace tc {

class AudioClip;

class FootstepRecipes {
 public:
  static constexpr int kVariants = 4;

  // variant 0 .. kVariants - 1
  static std::shared_ptr<AudioClip> Land(int variant);
  static std::shared_ptr<AudioClip> Water(int variant);
  // "swim": two strokes a loop, 1.6 s.
  static std::shared_ptr<AudioClip> SwimLoop();
};

}  // namespace tc
