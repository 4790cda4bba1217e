/*
 * Turns cutoff and q into coefficients, then runs each sample through two integrator states from
 * which all four responses are derived. Changing the cutoff leaves those states alone, so a sweep
 * continues from where the signal is.
 */
#include "engine/audio/SynthFilter.h"

#include <algorithm>
#include <cmath>

namespace tc {

SynthFilter::SynthFilter(SynthFilterMode mode, int sampleRate, float cutoff, float q)
    : mode_(mode), sampleRate_(static_cast<float>(std::max(1, sampleRate))), q_(q) {
  SetCutoff(cutoff, q);
}

void SynthFilter::SetCutoff(float cutoff, float q) {
  q_ = std::max(0.05f, q);
  // Just under Nyquist the tangent blows up; 10 Hz is below anything a recipe means.
  const float f = std::clamp(cutoff, 10.0f, 0.49f * sampleRate_);
  const float g = std::tan(3.14159265f * f / sampleRate_);
  k_ = 1.0f / q_;
  a1_ = 1.0f / (1.0f + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

float SynthFilter::Process(float input) {
  // v1 is the band-pass and v2 the low-pass signal. The high-pass is what remains of the input
  // after both, and the notch removes only the band.
  const float v3 = input - ic2_;
  const float v1 = a1_ * ic1_ + a2_ * v3;
  const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2 * v1 - ic1_;
  ic2_ = 2 * v2 - ic2_;
  switch (mode_) {
    case SynthFilterMode::kLowPass:
      return v2;
    case SynthFilterMode::kHighPass:
      return input - k_ * v1 - v2;
    case SynthFilterMode::kBandPass:
      return k_ * v1;
    case SynthFilterMode::kNotch:
      return input - k_ * v1;
  }
  return v2;
}

}  // namespace tc
