#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/SynthTempo.h"

namespace tc::test {
namespace {

TEST(SynthTempoTest, StepsFallOnTheBeatWithoutDrift) {
  const SynthTempo straight(22050, 120);  // a sixteenth is 0.125 s
  EXPECT_FLOAT_EQ(straight.stepSeconds(), 0.125f);
  EXPECT_FLOAT_EQ(straight.beatSeconds(), 0.5f);
  EXPECT_EQ(straight.FrameOfStep(4), 11025);
  EXPECT_EQ(straight.FramesOfSteps(64), 8 * 22050);
  // 97 bpm does not divide the rate: each step is rounded on its own, never accumulated.
  const SynthTempo odd(22050, 97);
  EXPECT_EQ(odd.FramesOfSteps(640), static_cast<int>(std::lround(640 * 60.0 / 97 / 4 * 22050)));
  EXPECT_EQ(odd.FrameOfStep(640), odd.FramesOfSteps(640));

  const SynthTempo swung(22050, 120, 4, 0.2f);
  EXPECT_EQ(swung.FrameOfStep(2), straight.FrameOfStep(2));
  EXPECT_EQ(swung.FrameOfStep(1), straight.FrameOfStep(1.2f));
  EXPECT_EQ(swung.FrameOfStep(3), straight.FrameOfStep(3.2f));
  EXPECT_EQ(swung.FramesOfSteps(16), straight.FramesOfSteps(16)) << "swing does not stretch the bar";
}

}  // namespace
}  // namespace tc::test
