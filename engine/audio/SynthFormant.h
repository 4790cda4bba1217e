#pragma once
// A vowel filter: four resonances at the formant frequencies of a vowel, applied to a buzzing source (a
// saw or pulse at the voice's pitch) to make it speak. Vowels blend, so a cry can move from "a" to "o".
// size scales the formants: 1 an adult man, about 1.17 a woman, 1.3 a child.
namespace tc {

enum class SynthVowel { kA, kE, kI, kO, kU };

class SynthFormant {
 public:
  SynthFormant(int sampleRate, float size = 1);

  // The vowel heard: from, moving towards to by blend (0..1).
  void SetVowel(SynthVowel from, SynthVowel to = SynthVowel::kA, float blend = 0);
  float Process(float source);

 private:
  struct Band {
    float frequency;  // Hz
    float gain;
  };
  static constexpr int kBands = 4;

  // One resonance, a band-pass in state-variable form.
  struct Resonance {
    float a1 = 0, a2 = 0, a3 = 0, k = 1, ic1 = 0, ic2 = 0, gain = 0;
    void Set(float frequency, float bandwidth, float gainValue, float sampleRate);
    float Process(float x);
  };

  float sampleRate_;  // Hz
  float size_;
  Resonance bands_[kBands];
};

}  // namespace tc
