#include "engine/audio/SynthNoise.h"

#include <algorithm>

namespace tc {

SynthNoise::SynthNoise(SynthNoiseColour colour, std::uint64_t seed) : colour_(colour), random_(seed) {}

float SynthNoise::Next() {
  const float white = random_.Bipolar();
  switch (colour_) {
    case SynthNoiseColour::kWhite:
      return white;
    case SynthNoiseColour::kPink: {
      // A weighted sum of leaky integrators whose poles spread over the audible octaves; the scale brings
      // its peaks back under 1.
      float* b = pink_;
      b[0] = 0.99886f * b[0] + white * 0.0555179f;
      b[1] = 0.99332f * b[1] + white * 0.0750759f;
      b[2] = 0.96900f * b[2] + white * 0.1538520f;
      b[3] = 0.86650f * b[3] + white * 0.3104856f;
      b[4] = 0.55000f * b[4] + white * 0.5329522f;
      b[5] = -0.7616f * b[5] - white * 0.0168980f;
      const float pink = b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + white * 0.5362f;
      b[6] = white * 0.115926f;
      return std::clamp(pink * 0.2f, -1.0f, 1.0f);
    }
    case SynthNoiseColour::kBrown:
      // Leaky, so it wanders without drifting off to one side.
      brown_ = std::clamp(0.985f * brown_ + 0.15f * white, -1.0f, 1.0f);
      return brown_;
  }
  return white;
}

}  // namespace tc
