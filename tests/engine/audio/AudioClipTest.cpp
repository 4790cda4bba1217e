/*
 * Checks how a clip derives its length, which arguments it rejects and what playing an empty clip
 * does.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTest.h"

namespace tc::test {
namespace {

TEST(AudioClipTest, LengthCountsFramesNotSamples) {
  auto stereo = AudioClip::Create("engine hum", 100, 2, std::vector<float>(300));
  ASSERT_TRUE(stereo);
  // 300 samples over 2 channels make 150 frames, which last 1.5 s at 100 Hz.
  EXPECT_EQ(stereo->frameCount(), 150);
  EXPECT_FLOAT_EQ(stereo->length(), 1.5f);
  EXPECT_EQ(stereo->name(), "engine hum");
}

TEST(AudioClipTest, BadArgumentsGiveNoClipAndOneErrorLine) {
  struct Case {
    const char* why;
    int sampleRate;  // Hz
    int channels;
    size_t samples;
  };
  // Each row breaks one rule and keeps the others: 300 samples divide evenly into 3 channels, so
  // just the channel count is wrong there, while 301 leaves half a stereo frame.
  const Case cases[] = {
      {"sample rate must be positive", 0, 1, 100},
      {"channels; only mono and stereo", 1, 0, 100},
      {"channels; only mono and stereo", 100, 3, 300},
      {"do not make whole", 100, 2, 301},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // A new capture per case keeps the line count below from including earlier errors.
    LogCapture log;
    EXPECT_EQ(AudioClip::Create("bad", c.sampleRate, c.channels, std::vector<float>(c.samples)), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.why));
    EXPECT_TRUE(log.Contains("'bad'"));
  }
}

using EmptyClipTest = AudioTest;

TEST_F(EmptyClipTest, AnEmptyClipDoesNotStartEvenLooping) {
  AudioSource* source = NewSource(AudioClip::Create("silence", 100, 1, {}));
  source->SetLoop(true);
  source->Play();
  Frames(2);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);
}

}  // namespace
}  // namespace tc::test
