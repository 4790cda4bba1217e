#include "engine/audio/SynthFm.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SynthOscillator.h"

namespace tc {
namespace {
constexpr float kCyclesPerRadian = 0.15915494f;
}

SynthFm::SynthFm(int sampleRate, float ratio) : sampleTime_(1.0 / std::max(1, sampleRate)), ratio_(ratio) {}

float SynthFm::Next(float carrier, float index) {
  // Phases add up in double precision over long notes; each sample is worked out in single precision.
  const float modulator = SynthSine(static_cast<float>(modulatorPhase_));
  const float value = SynthSine(static_cast<float>(carrierPhase_) + index * modulator * kCyclesPerRadian);
  carrierPhase_ += carrier * sampleTime_;
  modulatorPhase_ += carrier * ratio_ * sampleTime_;
  carrierPhase_ -= std::floor(carrierPhase_);
  modulatorPhase_ -= std::floor(modulatorPhase_);
  return value;
}

}  // namespace tc
