#pragma once
// People: the tired hero's breathing, pedestrians' cries, the crowd screaming at gunfire, a woman hit and
// the hero taking a blow.
#include <memory>

namespace tc {

class AudioClip;

class VoiceSounds {
 public:
  // Two heavy breaths, looping.
  static std::shared_ptr<AudioClip> BreathingLoop();
  // A pedestrian's frightened cry as he puts his hands up.
  static std::shared_ptr<AudioClip> HandsUpCry();
  static std::shared_ptr<AudioClip> CrowdScream();
  static std::shared_ptr<AudioClip> WomanHit();
  // The hero hit by a blow: the impact and his grunt.
  static std::shared_ptr<AudioClip> HeroHit();
};

}  // namespace tc
