#pragma once
// Two-operator frequency modulation: a sine carrier whose phase is pushed by a sine modulator running at
// ratio x the carrier frequency. index is the peak phase deviation (radians): 0 is a pure sine, 1..3 a
// bell or an electric piano, 5 and up a metallic clang. Integer ratios sound harmonic, others inharmonic.
namespace tc {

class SynthFm {
 public:
  // sampleRate in Hz; ratio = modulator frequency / carrier frequency.
  SynthFm(int sampleRate, float ratio);

  // carrier in Hz; index in radians.
  float Next(float carrier, float index);

 private:
  double sampleTime_;  // s
  float ratio_;
  double carrierPhase_ = 0;    // cycles
  double modulatorPhase_ = 0;  // cycles
};

}  // namespace tc
