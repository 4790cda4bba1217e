#include "engine/audio/SynthPluck.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SynthRandom.h"

namespace tc {

SynthPluck::SynthPluck(int sampleRate, float frequency, float decay, float brightness, std::uint64_t seed) {
  const float rate = static_cast<float>(std::max(1, sampleRate));
  frequency = std::clamp(frequency, 20.0f, rate / 4);
  brightness = std::clamp(brightness, 0.0f, 1.0f);
  smooth_ = 0.5f - 0.4f * brightness;
  // The loop is the line, less the average (which reaches smooth_ samples into the newer neighbour), plus
  // the all-pass (the fraction left over, kept away from 0 where the all-pass misbehaves).
  const float period = rate / frequency;  // samples
  const float whole = std::floor(period + smooth_ - 0.1f);
  const float fraction = period + smooth_ - whole;
  allpass_ = (1 - fraction) / (1 + fraction);
  line_.resize(static_cast<size_t>(std::max(2.0f, whole)));
  loss_ = std::pow(10.0f, -3.0f * period / (rate * std::max(0.01f, decay)));

  // The pluck: noise, darker for a dull string, without an offset that would linger as a thump.
  SynthRandom random(seed);
  float previous = 0;
  double mean = 0;
  for (float& s : line_) {
    const float white = random.Bipolar();
    previous += (0.25f + 0.75f * brightness) * (white - previous);
    s = previous;
    mean += s;
  }
  mean /= static_cast<double>(line_.size());
  for (float& s : line_) s -= static_cast<float>(mean);
}

float SynthPluck::Next() {
  const size_t next = (position_ + 1) % line_.size();
  const float out = line_[position_];
  const float averaged = loss_ * ((1 - smooth_) * out + smooth_ * line_[next]);
  // First-order all-pass: y = c x + x[-1] - c y[-1]
  const float tuned = allpass_ * averaged + allpassIn_ - allpass_ * allpassOut_;
  allpassIn_ = averaged;
  allpassOut_ = tuned;
  line_[position_] = tuned;
  position_ = next;
  return out;
}

}  // namespace tc
