#pragma once
// A band-limited oscillator: sine, triangle, saw and square (with pulse width). Saw and square have their
// steps smoothed (polynomial band-limited steps), so bright tones at 22050 Hz do not fold back into
// audible whistles. The frequency may change every sample (sweeps, vibrato); the output stays within -1..1.
#include <cstdint>

namespace tc {

enum class SynthWave { kSine, kTriangle, kSaw, kSquare };

// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz); fractional notes are detuned pitches.
float NoteFrequency(float midiNote);

// sin(2 pi cycles), within 1e-6 of the exact value and several times cheaper than std::sin: recipes call it
// for every sample of every partial.
float SynthSine(float cycles);

class SynthOscillator {
 public:
  // sampleRate in Hz; phase in cycles (0..1).
  SynthOscillator(SynthWave wave, int sampleRate, float phase = 0);

  // The next sample at frequency (Hz). phaseOffset (cycles) shifts the waveform for this sample only, which
  // is how phase modulation reaches an oscillator.
  float Next(float frequency, float phaseOffset = 0);

  // Fraction of the cycle the square spends high, 0.05..0.95.
  void SetPulseWidth(float width);
  float phase() const { return static_cast<float>(phase_); }  // cycles, 0..1

 private:
  SynthWave wave_;
  double sampleTime_;  // s per sample
  double phase_;       // cycles
  float pulseWidth_ = 0.5f;
};

}  // namespace tc
