/*
 * Checks the sample buffer that synthesised sounds are built in, from rounding its length to
 * handing its samples to a clip. Small buffers at 100 Hz keep the arithmetic visible: one frame is
 * 0.01 s, and mixes are compared sample by sample. Level, fade and trim checks use step-shaped
 * signals whose results can be worked out by hand. The loop check instead runs a filter with
 * memory, since only a generator that carries state can show a seam.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthBuffer.h"
#include "engine/audio/SynthFilter.h"
#include "engine/audio/SynthNoise.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/SynthTest.h"

namespace tc::test {
namespace {

// Holds 1, 2, 3 and so on, never 0, so in a mixed result each value tells which source frame
// landed there and 0 means that none did.
SynthBuffer Ramp(int frames) {
  SynthBuffer b = SynthBuffer::OfFrames(100, frames);
  b.Fill([](int i, float) { return static_cast<float>(i + 1); });
  return b;
}

TEST(SynthBufferTest, LengthsAreWholeFramesOfTheRate) {
  EXPECT_EQ(SynthBuffer(22050, 1.0f).frames(), 22050);
  EXPECT_EQ(SynthBuffer(22050, 0.5f).frames(), 11025);
  EXPECT_EQ(SynthBuffer(22050, -1.0f).frames(), 0);
  // Times round to the nearest frame: 10.4 becomes 10, and 25.6 below becomes 26. The length
  // reported afterwards is that of the whole frames, 0.1 s, not the 0.104 s asked for.
  EXPECT_EQ(SynthBuffer(100, 0.104f).frames(), 10);
  EXPECT_FLOAT_EQ(SynthBuffer(100, 0.104f).length(), 0.1f);
  EXPECT_EQ(SynthBuffer(100, 1).FrameOf(0.256f), 26);
}

TEST(SynthBufferTest, MixingDropsOrWrapsWhatFallsOutside) {
  struct Case {
    const char* name;
    bool wrapped;
    int at;
    std::vector<float> expected;
  };
  // In the 5-frame loop a wrapped start of 13 is 13 mod 5 = 3, and a start of -1 is frame 4, so
  // the ramp's 1 lands last and its 2 and 3 come round to the front.
  const Case cases[] = {
      {"inside", false, 1, {0, 1, 2, 3, 0}},
      {"past the end is dropped", false, 3, {0, 0, 0, 1, 2}},
      {"before the start is dropped", false, -1, {2, 3, 0, 0, 0}},
      {"past the end comes round to the start", true, 3, {3, 0, 0, 1, 2}},
      {"before the start comes round from the end", true, -1, {2, 3, 0, 0, 1}},
      {"far past the end still lands in the loop", true, 13, {3, 0, 0, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SynthBuffer out = SynthBuffer::OfFrames(100, 5);
    if (c.wrapped) {
      out.MixWrapped(Ramp(3), c.at);
    } else {
      out.Mix(Ramp(3), c.at);
    }
    EXPECT_EQ(out.samples(), c.expected);
  }
  // A sound longer than the loop lays over itself.
  SynthBuffer loop = SynthBuffer::OfFrames(100, 2);
  // Source frames 0, 2 and 4 all fall on loop frame 0, and frames 1 and 3 on loop frame 1. With
  // the gain of 2 that makes 18 and 12.
  loop.MixWrapped(Ramp(5), 0, 2);
  EXPECT_EQ(loop.samples(), (std::vector<float>{2 * (1 + 3 + 5), 2 * (2 + 4)}));
}

TEST(SynthBufferTest, BuffersOfAnotherRateAreNotMixed) {
  LogCapture log;
  SynthBuffer out = SynthBuffer::OfFrames(100, 4);
  out.Mix(SynthBuffer::OfFrames(200, 2), 0);
  out.MixWrapped(SynthBuffer::OfFrames(200, 2), 0);
  EXPECT_EQ(out.samples(), std::vector<float>(4, 0));
  // One message for each call, so both Mix and MixWrapped must have refused.
  EXPECT_EQ(log.Count("cannot mix 200 Hz samples into a 100 Hz buffer"), 2);
}

TEST(SynthBufferTest, LevelsAndEndsAreShaped) {
  SynthBuffer b = SynthBuffer::OfFrames(1000, 1000);
  b.Fill([](int i, float) { return i < 500 ? 0.5f : -0.25f; });
  // The peak of 0.5 is raised to 0.8, a factor of 1.6, which also takes -0.25 to the -0.4 expected
  // at frame 500. That frame lies well outside the fades, which are 10 frames each.
  b.Normalize(0.8f);
  EXPECT_FLOAT_EQ(b.Peak(), 0.8f);
  b.FadeIn(0.01f);
  b.FadeOut(0.01f);
  EXPECT_EQ(b[0], 0);
  EXPECT_EQ(b[999], 0);
  EXPECT_FLOAT_EQ(b[500], -0.4f);
  // Comes after the level checks because it shifts the samples: their average is about 0.2 here.
  b.RemoveDc();
  double mean = 0;
  for (float s : b.samples()) mean += s;
  // The sum is not divided by the 1000 frames, so this bound allows an average offset of only
  // 1e-6.
  EXPECT_NEAR(mean, 0, 1e-3);

  SynthBuffer loud = SynthBuffer::OfFrames(100, 3);
  loud.Fill([](int i, float) { return (i - 1) * 2.0f; });
  loud.Saturate(3);
  EXPECT_FLOAT_EQ(loud.Peak(), 2.0f) << "saturation keeps the peak";
  EXPECT_EQ(loud[1], 0);

  SynthBuffer silence = SynthBuffer::OfFrames(100, 10);
  // A peak of 0 gives no usable scale factor; the buffer must stay at zero.
  silence.Normalize(1);
  EXPECT_EQ(silence.Peak(), 0);
}

TEST(SynthBufferTest, TrimmingKeepsTheAudiblePartAndAFade) {
  SynthBuffer b = SynthBuffer::OfFrames(100, 100);
  b.Fill([](int i, float) { return i < 20 ? 1.0f : 1e-4f; });
  // The 20 loud frames stay, the 1e-4 tail is under the threshold, and a 0.05 s fade adds 5
  // frames, which makes 25.
  b.TrimTail(0.001f, 0.05f);
  EXPECT_EQ(b.frames(), 25);
}

TEST(SynthBufferTest, FillLoopMeetsItselfAtTheSeam) {
  // Noise through a resonant filter: a single pass starts from rest and its end does not lead into its
  // start; two passes do.
  auto render = [](bool loop) {
    SynthBuffer b(kSynthRate, 0.5f);
    SynthFilter filter(SynthFilterMode::kLowPass, kSynthRate, 200, 4);
    SynthNoise noise(SynthNoiseColour::kWhite, 5);
    auto make = [&](int i, float) {
      // Restarts the same noise at the top of each pass while the filter keeps its state, so
      // passes differ only in what the filter remembers.
      if (i == 0) noise = SynthNoise(SynthNoiseColour::kWhite, 5);
      return filter.Process(noise.Next());
    };
    if (loop) {
      b.FillLoop(make);
    } else {
      b.Fill(make);
    }
    return b;
  };
  // Carry the filter on past the end, as a looping voice would hear it, and compare with the start.
  const SynthBuffer looped = render(true);
  SynthFilter again(SynthFilterMode::kLowPass, kSynthRate, 200, 4);
  SynthNoise noise(SynthNoiseColour::kWhite, 5);
  // Two passes settle the filter and the third is compared. Only the first 64 frames are checked,
  // right after the seam, where leftover state from the pass before matters most.
  for (int pass = 0; pass < 3; ++pass) {
    noise = SynthNoise(SynthNoiseColour::kWhite, 5);
    for (int i = 0; i < looped.frames(); ++i) {
      const float s = again.Process(noise.Next());
      if (pass == 2 && i < 64) {
        EXPECT_NEAR(s, looped[i], 1e-4f) << "frame " << i;
      }
    }
  }
  // Shows that the check can fail: a single pass, starting from a filter at rest, must differ
  // measurably at frame 0 or frame 40.
  EXPECT_GT(std::abs(render(false)[0] - looped[0]) + std::abs(render(false)[40] - looped[40]), 1e-3f);
}

TEST(SynthBufferTest, TakeClipHandsOverTheSamples) {
  SynthBuffer b = Ramp(4);
  const auto clip = b.TakeClip("ramp");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "ramp");
  EXPECT_EQ(clip->sampleRate(), 100);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->samples(), (std::vector<float>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace tc::test
