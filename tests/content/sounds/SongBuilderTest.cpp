/*
 * Checks that music written as text becomes the right notes at the right time. The tests place
 * notes on a grid of 16 steps a bar, take the finished clip from SongBuilder and look for the
 * result in its samples, at chosen moments or as the strength of one frequency over a stretch.
 * Chord symbols and note names are checked on their own, as MIDI numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/sounds/Chord.h"
#include "content/sounds/SongBuilder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthOscillator.h"
#include "engine/core/Log.h"

namespace tc::test {
namespace {

constexpr int kRate = 22050;       // Hz
constexpr size_t kFrames = kRate;  // frames in a second

// A plain sine for the length of the note.
SynthBuffer Sine(float midi, float seconds) {
  SynthBuffer out(kRate, seconds);
  SynthOscillator osc(SynthWave::kSine, kRate);
  out.Fill([&](int, float) { return osc.Next(NoteFrequency(midi)); });
  return out;
}

// Multiplies the samples by a cosine and a sine of the frequency, so the phase of the tone does
// not matter. A sine of height A over N samples gives about A * N / 2, and the factor 2 / N brings
// back A. Needs to > from.
float Amplitude(const std::vector<float>& s, size_t from, size_t to, float frequency) {
  double re = 0, im = 0;
  for (size_t i = from; i < to; ++i) {
    re += s[i] * std::cos(6.283185307179586 * frequency * static_cast<double>(i) / kRate);
    im += s[i] * std::sin(6.283185307179586 * frequency * static_cast<double>(i) / kRate);
  }
  return static_cast<float>(2 * std::sqrt(re * re + im * im) / static_cast<double>(to - from));
}

TEST(SongBuilderTest, ALoopIsWholeBarsAndItsTailWrapsToTheStart) {
  SongBuilder song(120, 2);  // 2 bars of 2 s
  EXPECT_EQ(song.steps(), 32);
  SynthBuffer second = SynthBuffer::OfFrames(kRate, kRate);  // 1 s of ones
  second.Fill([](int, float) { return 1.0f; });
  // At 120 beats a minute a bar of 4 beats lasts 2 s and a step 2 / 16 = 0.125 s, so step 30 is at
  // 3.75 s of 4 s.
  song.Place(30, second, 0.5f);  // 0.25 s before the end
  const auto clip = song.Take("loop", 0.8f);
  ASSERT_TRUE(clip);
  ASSERT_EQ(clip->frameCount(), 4 * kRate);
  // 1 s placed 0.25 s before the end: its last 0.75 s sound at the start; 1 s and 2 s in are quiet alike.
  const auto& s = clip->samples();
  EXPECT_GT(std::abs(s[kFrames / 2] - s[kFrames]), 0.1f) << "the tail was not wrapped to the start";
  EXPECT_NEAR(s[kFrames], s[2 * kFrames], 1e-4f);
}

TEST(SongBuilderTest, APieceForOnceRingsOutInsteadOfWrapping) {
  SongBuilder song = SongBuilder::Once(120, 1, 0.5f);
  SynthBuffer tone = Sine(69, 0.5f);
  song.Place(15, tone, 1);
  const auto clip = song.Take("once", 0.8f);
  // The note starts 1.875 s in and lasts 0.5 s: it carries on past the bar, and nothing comes round.
  ASSERT_GT(clip->frameCount(), 2 * kRate + kRate / 4);
  EXPECT_LT(std::abs(clip->samples()[kFrames / 2]), 1e-6f);
  EXPECT_GT(std::abs(clip->samples()[2 * kFrames + kFrames / 8]), 0.01f);
}

TEST(SongBuilderTest, LinesFollowTheChordOfEachBar) {
  SongBuilder song(120, 2);
  song.SetChords({"A", "C"});
  song.ChordLine("R---------------", 2, Sine, 1);  // A2 = 110 Hz, then C2 = 65.4 Hz
  const auto clip = song.Take("bass", 0.8f);
  const auto& s = clip->samples();
  const size_t bar = 2 * kFrames;
  EXPECT_GT(Amplitude(s, 0, bar, 110), 10 * Amplitude(s, 0, bar, 65.41f));
  EXPECT_GT(Amplitude(s, bar, 2 * bar, 65.41f), 10 * Amplitude(s, bar, 2 * bar, 110));
}

TEST(SongBuilderTest, AMelodySkipsWhatIsNotANoteWithOneErrorLine) {
  SongBuilder song(120, 1);
  LogCapture log;
  // A4 holds for 4 steps, the first 0.5 s; H4 would fill the next 0.5 s, which has to be free of
  // A4's tone.
  song.Melody("A4 - - - H4 - - - . . . . . . . .", Sine, 1);
  EXPECT_EQ(log.Count("'H4' is not a note name"), 1);
  const auto clip = song.Take("melody", 0.8f);
  const auto& s = clip->samples();
  EXPECT_GT(Amplitude(s, 0, kRate / 2, 440), 0.5f);
  EXPECT_LT(Amplitude(s, kRate / 2, kRate, 440), 0.05f);
}

TEST(ChordTest, SymbolsAndNamesBecomeNotes) {
  struct Case {
    const char* symbol;
    std::vector<int> notes;  // in octave 4
  };
  const Case cases[] = {
      {"C", {60, 64, 67}},
      {"Am", {69, 72, 76}},
      {"F#m7", {66, 69, 73, 76}},
      {"Bb", {70, 74, 77}},
      {"G7", {67, 71, 74, 77}},
      {"Cmaj7", {60, 64, 67, 71}},
      {"Dsus4", {62, 67, 69}},
      {"Bdim", {71, 74, 77}},
      {"H", {}},
      {"Cm9", {}},
      {"", {}},
  };
  // The root lies in octave 4 and the other notes climb from it, so Bb at 70 goes on to 74 and 77
  // in octave 5. An unknown symbol gives no notes at all: Cm9 does not fall back to Cm.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol);
    EXPECT_EQ(Chord::Notes(c.symbol, 4), c.notes);
  }
  // A in octave 2 is 45: its minor third is 45 + 3 = 48 and 'o' is the octave, 45 + 12 = 57.
  EXPECT_EQ(Chord::Degree("Am", '3', 2), 48);
  EXPECT_EQ(Chord::Degree("Am", 'o', 2), 57);
  EXPECT_EQ(Chord::Degree("C", '7', 4), 72) << "a triad's seventh is its octave";
  EXPECT_EQ(Chord::Degree("C", 'x', 4), std::nullopt);
  EXPECT_EQ(Chord::Note("A4"), 69);
  EXPECT_EQ(Chord::Note("F#4"), 66);
  EXPECT_EQ(Chord::Note("Bb3"), 58);
  EXPECT_EQ(Chord::Note("C-1"), 0);
  EXPECT_EQ(Chord::Note("A"), std::nullopt);
  EXPECT_EQ(Chord::Note("A4x"), std::nullopt);
}

}  // namespace
}  // namespace tc::test
