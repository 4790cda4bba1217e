#pragma once
// Seeded noise: white (flat), pink (-3 dB per octave: wind, surf, crowds) and brown (-6 dB per octave:
// rumble, engines). Output stays within -1..1.
#include <cstdint>

#include "engine/audio/SynthRandom.h"

namespace tc {

enum class SynthNoiseColour { kWhite, kPink, kBrown };

class SynthNoise {
 public:
  SynthNoise(SynthNoiseColour colour, std::uint64_t seed);
  float Next();

 private:
  SynthNoiseColour colour_;
  SynthRandom random_;
  float pink_[7] = {};
  float brown_ = 0;
};

}  // namespace tc
