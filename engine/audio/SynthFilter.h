#pragma once
// A resonant two-pole filter (state-variable, trapezoidal form): low-pass, high-pass, band-pass (unity gain
// at its centre) and notch. It stays stable while its cutoff moves, so recipes sweep it freely: call
// SetCutoff every few samples rather than every sample, since each call costs a tangent.
namespace tc {

enum class SynthFilterMode { kLowPass, kHighPass, kBandPass, kNotch };

class SynthFilter {
 public:
  // cutoff in Hz; q 0.5 (soft) .. 20 (ringing), 0.707 flat.
  SynthFilter(SynthFilterMode mode, int sampleRate, float cutoff, float q = 0.7071f);

  void SetCutoff(float cutoff, float q);
  void SetCutoff(float cutoff) { SetCutoff(cutoff, q_); }
  float Process(float input);
  void Reset() { ic1_ = ic2_ = 0; }

 private:
  SynthFilterMode mode_;
  float sampleRate_;  // Hz
  float q_;
  float k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0;
  float ic1_ = 0, ic2_ = 0;
};

}  // namespace tc
