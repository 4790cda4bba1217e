#pragma once
// A plucked string (a burst of noise circulating in a tuned delay line that loses a little of its highs on
// each pass): guitars, harps, muted basses. Tuned to a fraction of a sample, so chords stay in tune.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tc {

class SynthPluck {
 public:
  // frequency in Hz (20 .. sampleRate / 4); decay: s to fall by 60 dB; brightness 0 (dull) .. 1 (bright).
  SynthPluck(int sampleRate, float frequency, float decay, float brightness, std::uint64_t seed);
  float Next();

 private:
  std::vector<float> line_;
  std::size_t position_ = 0;
  float loss_;     // gain per pass through the line
  float smooth_;   // weight of the older sample in the two-tap average
  float allpass_;  // coefficient of the fractional-delay all-pass
  float allpassIn_ = 0, allpassOut_ = 0;
};

}  // namespace tc
