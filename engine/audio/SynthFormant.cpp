/*
 * Sends one source through four parallel band-pass resonances and sums them. Setting a vowel
 * recomputes only their coefficients and gains, so the ringing carries on while a vowel glides
 * into another.
 */
#include "engine/audio/SynthFormant.h"

#include <algorithm>
#include <cmath>

namespace tc {
namespace {

// Both arrays need kBands entries, and the rows of kVowels must follow the order of SynthVowel,
// whose value is the index.
struct Vowel {
  float frequency[4];  // Hz, adult male
  float gain[4];
};

// Average formants of spoken vowels; the gains fall with frequency as a voice's do.
constexpr Vowel kVowels[] = {
    {{730, 1090, 2440, 3400}, {1.0f, 0.60f, 0.35f, 0.20f}},  // a
    {{530, 1840, 2480, 3500}, {1.0f, 0.55f, 0.40f, 0.20f}},  // e
    {{270, 2290, 3010, 3700}, {1.0f, 0.35f, 0.30f, 0.15f}},  // i
    {{570, 840, 2410, 3400}, {1.0f, 0.65f, 0.20f, 0.10f}},   // o
    {{300, 870, 2240, 3300}, {1.0f, 0.40f, 0.12f, 0.06f}},   // u
};
constexpr float kBandwidth[4] = {80, 100, 130, 180};  // Hz

}  // namespace

void SynthFormant::Resonance::Set(float frequency, float bandwidth, float gainValue, float sampleRate) {
  const float f = std::clamp(frequency, 20.0f, 0.45f * sampleRate);
  const float g = std::tan(3.14159265f * f / sampleRate);
  // Bandwidth over centre frequency, the inverse of q: 80 Hz at 730 Hz gives about 0.11. Process
  // multiplies by it to bring the centre to unity, so gain alone sets the height.
  k = std::clamp(bandwidth / f, 0.02f, 2.0f);
  a1 = 1.0f / (1.0f + g * (g + k));
  a2 = g * a1;
  a3 = g * a2;
  gain = gainValue;
}

float SynthFormant::Resonance::Process(float x) {
  const float v3 = x - ic2;
  const float v1 = a1 * ic1 + a2 * v3;
  const float v2 = ic2 + a2 * ic1 + a3 * v3;
  ic1 = 2 * v1 - ic1;
  ic2 = 2 * v2 - ic2;
  return gain * k * v1;
}

SynthFormant::SynthFormant(int sampleRate, float size)
    : sampleRate_(static_cast<float>(std::max(1, sampleRate))), size_(std::max(0.5f, size)) {
  SetVowel(SynthVowel::kA);
}

void SynthFormant::SetVowel(SynthVowel from, SynthVowel to, float blend) {
  const Vowel& a = kVowels[static_cast<int>(from)];
  const Vowel& b = kVowels[static_cast<int>(to)];
  blend = std::clamp(blend, 0.0f, 1.0f);
  for (int i = 0; i < kBands; ++i) {
    // Halfway from a to o at size 1, the first two formants sit at 650 and 965 Hz. Size scales the
    // bandwidth as well, which keeps each resonance equally sharp.
    const float f = size_ * (a.frequency[i] + blend * (b.frequency[i] - a.frequency[i]));
    const float g = a.gain[i] + blend * (b.gain[i] - a.gain[i]);
    bands_[i].Set(f, kBandwidth[i] * size_, g, sampleRate_);
  }
}

float SynthFormant::Process(float source) {
  float out = 0;
  for (Resonance& band : bands_) out += band.Process(source);
  return out;
}

}  // namespace tc
