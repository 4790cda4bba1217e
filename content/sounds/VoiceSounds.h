#pragma once
// People: the tired hero's breathing, pedestrians' cries, the crowd screaming at gunfire, a woman hit, the
// hero taking a blow, the cries of the dying and a policeman's order.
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

  // A person's last cry as he falls: "death_cry_1" .. "death_cry_<kDeathCries>", men's and a woman's.
  static constexpr int kDeathCries = 3;
  static std::shared_ptr<AudioClip> DeathCry(int variant);
  // A policeman closing in: "Hands up!", barked.
  static std::shared_ptr<AudioClip> PoliceHandsUp();
};

}  // namespace tc
