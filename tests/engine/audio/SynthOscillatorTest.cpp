#include <gtest/gtest.h>

#include "engine/audio/SynthFm.h"
#include "engine/audio/SynthOscillator.h"
#include "engine/audio/SynthPluck.h"
#include "tests/engine/audio/SynthTest.h"

namespace tc::test {
namespace {

TEST(SynthOscillatorTest, EveryWaveSoundsAtItsFrequencyWithinFullScale) {
  struct Case {
    SynthWave wave;
    const char* name;
  };
  for (const Case& c : {Case{SynthWave::kSine, "sine"}, Case{SynthWave::kTriangle, "triangle"},
                        Case{SynthWave::kSaw, "saw"}, Case{SynthWave::kSquare, "square"}}) {
    for (float frequency : {55.0f, 440.0f, 3000.0f}) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(frequency) + " Hz");
      SynthOscillator osc(c.wave, kSynthRate);
      const auto out = Render(kSynthRate, [&] { return osc.Next(frequency); });
      EXPECT_LE(PeakOf(out), 1.0f);
      // The fundamental carries the tone: stronger than anything an octave either side.
      const float fundamental = Amplitude(out, frequency);
      EXPECT_GT(fundamental, 0.5f);
      EXPECT_GT(fundamental, 4 * Amplitude(out, frequency * 1.5f));
      EXPECT_GT(fundamental, 4 * Amplitude(out, frequency * 0.5f));
    }
  }
}

TEST(SynthOscillatorTest, BrightWavesDoNotFoldBackBelowTheirPitch) {
  // A 3 kHz saw's fifth harmonic (15 kHz) lies above the 11.025 kHz limit; a naive saw folds it back to
  // 7.05 kHz at a fifth of the fundamental (-14 dB). Band-limited steps keep it well under that.
  for (SynthWave wave : {SynthWave::kSaw, SynthWave::kSquare}) {
    SynthOscillator osc(wave, kSynthRate);
    const auto out = Render(kSynthRate, [&] { return osc.Next(3000); });
    EXPECT_LT(Amplitude(out, 22050 - 15000), 0.05f * Amplitude(out, 3000));
  }
}

TEST(SynthOscillatorTest, SineTableMatchesTheLibrary) {
  float worst = 0;
  for (int i = -4000; i <= 4000; ++i) {
    const float cycles = i * 0.00137f;
    worst = std::max(worst,
                     std::abs(SynthSine(cycles) - static_cast<float>(std::sin(6.283185307179586 * cycles))));
  }
  EXPECT_LT(worst, 1e-6f);
}

TEST(SynthOscillatorTest, NotesAreTunedToA440) {
  EXPECT_FLOAT_EQ(NoteFrequency(69), 440);
  EXPECT_FLOAT_EQ(NoteFrequency(81), 880);
  EXPECT_NEAR(NoteFrequency(60), 261.626f, 1e-3f);
}

TEST(SynthOscillatorTest, FmAddsSidebandsOnlyWithAnIndex) {
  constexpr float kCarrier = 1000, kRatio = 0.25f;  // sidebands every 250 Hz
  for (float index : {0.0f, 2.0f}) {
    SCOPED_TRACE(index);
    SynthFm fm(kSynthRate, kRatio);
    const auto out = Render(kSynthRate, [&] { return fm.Next(kCarrier, index); });
    EXPECT_LE(PeakOf(out), 1.0001f);
    const float sideband = Amplitude(out, kCarrier + kCarrier * kRatio);
    if (index == 0) {
      EXPECT_NEAR(Amplitude(out, kCarrier), 1.0f, 0.01f);
      EXPECT_LT(sideband, 0.01f);
    } else {
      // First sideband of index 2: J1(2) = 0.577.
      EXPECT_NEAR(sideband, 0.577f, 0.02f);
    }
  }
}

TEST(SynthOscillatorTest, APluckedStringIsInTuneAndDiesAway) {
  for (float frequency : {82.41f, 196.0f, 659.3f}) {
    SCOPED_TRACE(frequency);
    SynthPluck string(kSynthRate, frequency, 1.0f, 0.5f, 7);
    const auto out = Render(kSynthRate, [&] { return string.Next(); });
    // In tune within 5 cents.
    const std::vector<float> start(out.begin(), out.begin() + kSynthRate / 2);
    const double expected = kSynthRate / frequency;  // samples
    EXPECT_NEAR(Period(start, expected), expected, expected * 0.003);
    // A 1 s decay to -60 dB: the last tenth is far quieter than the first.
    EXPECT_LT(Rms(out, out.size() * 9 / 10), 0.05f * Rms(out, 0, out.size() / 10));
  }
}

}  // namespace
}  // namespace tc::test
