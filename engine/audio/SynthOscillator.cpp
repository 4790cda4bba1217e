#include "engine/audio/SynthOscillator.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tc {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// The correction that turns a hard step at phase 0 into a band-limited one; t and dt in cycles.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    const double x = t / dt;
    return x + x - x * x - 1.0;
  }
  if (t > 1.0 - dt) {
    const double x = (t - 1.0) / dt;
    return x * x + x + x + 1.0;
  }
  return 0.0;
}

double Wrap(double cycles) { return cycles - std::floor(cycles); }

}  // namespace

float SynthSine(float cycles) {
  // A table of one cycle read with linear interpolation: within 4e-7 of the exact value at this size.
  constexpr int kSize = 4096;
  static const std::array<float, kSize + 1> kTable = [] {
    std::array<float, kSize + 1> table{};
    for (int i = 0; i <= kSize; ++i)
      table[static_cast<size_t>(i)] = static_cast<float>(std::sin(kTwoPi * i / kSize));
    return table;
  }();
  // Whole cycles off by truncation (std::floor is a library call without SSE4.1); phases stay small.
  float p = cycles - static_cast<float>(static_cast<long long>(cycles));  // -1..1
  if (p < 0) p += 1.0f;
  const float x = p * kSize;
  const int i = std::min(static_cast<int>(x), kSize - 1);
  const float a = kTable[static_cast<size_t>(i)];
  return a + (x - static_cast<float>(i)) * (kTable[static_cast<size_t>(i) + 1] - a);
}

float NoteFrequency(float midiNote) { return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f); }

SynthOscillator::SynthOscillator(SynthWave wave, int sampleRate, float phase)
    : wave_(wave), sampleTime_(1.0 / std::max(1, sampleRate)), phase_(Wrap(phase)) {}

void SynthOscillator::SetPulseWidth(float width) { pulseWidth_ = std::clamp(width, 0.05f, 0.95f); }

float SynthOscillator::Next(float frequency, float phaseOffset) {
  // Steps narrower than a sample cannot be smoothed; keep dt inside (0, 0.5).
  const double dt = std::clamp(std::abs(static_cast<double>(frequency)) * sampleTime_, 1e-9, 0.5);
  const double t = phaseOffset == 0 ? phase_ : Wrap(phase_ + phaseOffset);
  double value = 0;
  switch (wave_) {
    case SynthWave::kSine:
      value = SynthSine(static_cast<float>(t));
      break;
    case SynthWave::kTriangle:
      value = t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t;
      break;
    case SynthWave::kSaw:
      value = 2.0 * t - 1.0 - PolyBlep(t, dt);
      break;
    case SynthWave::kSquare: {
      const double width = pulseWidth_;
      value = (t < width ? 1.0 : -1.0) + PolyBlep(t, dt) - PolyBlep(Wrap(t + 1.0 - width), dt);
      break;
    }
  }
  // Less than a cycle per sample (dt < 0.5), so one step back or forward wraps it; std::floor would be a
  // library call per sample.
  phase_ += static_cast<double>(frequency) * sampleTime_;
  if (phase_ >= 1.0) {
    phase_ -= 1.0;
  } else if (phase_ < 0.0) {
    phase_ += 1.0;
  }
  if (phase_ >= 1.0 || phase_ < 0.0) phase_ = Wrap(phase_);  // frequencies beyond the sample rate
  return static_cast<float>(std::clamp(value, -1.0, 1.0));
}

}  // namespace tc
