/*
 * Measures filters by what they do to a signal rather than by their coefficients. Sines give the
 * gain at single frequencies, noise under a fast cutoff sweep tests stability, and a sawtooth
 * through the formant filter shows which harmonic a vowel favours. Generators and filters run one
 * sample at a time inside the lambda given to Render, so their state carries through the whole
 * run.
 */
#include <gtest/gtest.h>

#include "engine/audio/SynthFilter.h"
#include "engine/audio/SynthFormant.h"
#include "engine/audio/SynthNoise.h"
#include "engine/audio/SynthOscillator.h"
#include "tests/engine/audio/SynthTest.h"

namespace tc::test {
namespace {

// Gain of the filter at frequency (Hz), once it has settled.
float GainAt(SynthFilterMode mode, float cutoff, float q, float frequency) {
  SynthFilter filter(mode, kSynthRate, cutoff, q);
  SynthOscillator tone(SynthWave::kSine, kSynthRate);
  auto out = Render(kSynthRate / 2, [&] { return filter.Process(tone.Next(frequency)); });
  // Drops the first 0.1 s of the half second, where the filter is still responding to the tone's
  // sudden start.
  out.erase(out.begin(), out.begin() + kSynthRate / 10);
  return Amplitude(out, frequency);
}

TEST(SynthFilterTest, EachModePassesAndStopsWhereItShould) {
  using enum SynthFilterMode;
  struct Case {
    const char* name;
    SynthFilterMode mode;
    float frequency;  // Hz, against a 1 kHz cutoff
    float low, high;  // gain range
  };
  const Case cases[] = {
      {"low-pass passes the bass", kLowPass, 100, 0.98f, 1.02f},
      {"low-pass at its cutoff is 3 dB down", kLowPass, 1000, 0.69f, 0.73f},
      {"low-pass stops the top", kLowPass, 8000, 0.0f, 0.02f},
      {"high-pass stops the bass", kHighPass, 100, 0.0f, 0.02f},
      {"high-pass passes the top", kHighPass, 8000, 0.97f, 1.03f},
      {"band-pass is whole at its centre", kBandPass, 1000, 0.98f, 1.02f},
      {"band-pass stops far below", kBandPass, 100, 0.0f, 0.15f},
      {"band-pass stops far above", kBandPass, 9000, 0.0f, 0.15f},
      {"notch takes out its centre", kNotch, 1000, 0.0f, 0.02f},
      {"notch leaves the rest", kNotch, 5000, 0.9f, 1.02f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A Q of 0.7071, or 1/√2, gives the low-pass that same gain at its cutoff, the 3 dB point its
    // case expects, without a resonant peak.
    const float gain = GainAt(c.mode, 1000, 0.7071f, c.frequency);
    EXPECT_GE(gain, c.low);
    EXPECT_LE(gain, c.high);
  }
}

TEST(SynthFilterTest, StaysStableWhileItsCutoffSweepsEverySample) {
  SynthFilter filter(SynthFilterMode::kLowPass, kSynthRate, 100, 15);
  SynthNoise noise(SynthNoiseColour::kWhite, 3);
  int i = 0;
  const auto out = Render(kSynthRate, [&] {
    // Up and down over the whole band, ten times a second, ringing hard.
    const float sweep = 0.5f + 0.5f * SynthSine(10.0f * static_cast<float>(i++) / kSynthRate);
    // The sweep runs from 0 to 1, so the cutoff moves between 50 and 10050 Hz, ten full cycles in
    // the one second rendered.
    filter.SetCutoff(50 + 10000 * sweep);
    return filter.Process(noise.Next());
  });
  // Checked before the peak because comparisons with NaN are false, so a search for the maximum
  // could pass over one.
  for (float s : out) ASSERT_TRUE(std::isfinite(s));
  EXPECT_LT(PeakOf(out), 20.0f);
}

TEST(SynthFilterTest, AVowelResonatesAtItsFirstFormant) {
  // A buzz at 110 Hz spoken through each vowel: its strongest harmonic sits at the vowel's first formant.
  struct Case {
    SynthVowel vowel;
    const char* name;
    float firstFormant;  // Hz
  };
  const Case cases[] = {{SynthVowel::kA, "a", 730},
                        {SynthVowel::kE, "e", 530},
                        {SynthVowel::kI, "i", 270},
                        {SynthVowel::kO, "o", 570},
                        {SynthVowel::kU, "u", 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SynthFormant mouth(kSynthRate);
    mouth.SetVowel(c.vowel);
    SynthOscillator buzz(SynthWave::kSaw, kSynthRate);
    const auto out = Render(kSynthRate / 2, [&] { return mouth.Process(buzz.Next(110)); });
    // Starts at 0 Hz, so the first harmonic has to beat the output's constant part.
    float strongest = 0;
    for (float harmonic = 110; harmonic < 1500; harmonic += 110) {
      if (Amplitude(out, harmonic) > Amplitude(out, strongest)) strongest = harmonic;
    }
    // The buzz has energy only at multiples of 110 Hz, so the peak can miss the formant by up to
    // one spacing. For 730 Hz the neighbours 660 and 770 both pass, while 550 and 880 do not.
    EXPECT_NEAR(strongest, c.firstFormant, 110);
  }
}

}  // namespace
}  // namespace tc::test
