// The real output path: a device OpenAL plays on its own clock (here the wave-file writer, see OpenAlTest.h),
// and what happens when there is no device to open.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/OpenAlTest.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

namespace tc::test {
namespace {

struct Wave {
  int channels = 0;
  int sampleRate = 0;          // Hz
  std::vector<float> samples;  // interleaved
};

// Reads the 16-bit and float PCM files the wave writer makes; empty on anything else.
Wave ReadWave(const std::string& path) {
  const std::string bytes = ReadBytes(path);
  auto u16 = [&](size_t at) {
    return at + 2 <= bytes.size() ? std::uint16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8) : 0;
  };
  auto u32 = [&](size_t at) { return std::uint32_t(u16(at)) | std::uint32_t(u16(at + 2)) << 16; };
  Wave wave;
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return wave;
  int format = 0, bits = 0;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    size_t size = u32(at + 4);
    const size_t body = at + 8;
    if (id == "fmt ") {
      format = u16(body);
      wave.channels = u16(body + 2);
      wave.sampleRate = static_cast<int>(u32(body + 4));
      bits = u16(body + 14);
      if (format == 0xFFFE) format = u16(body + 24);  // extensible: the sub-format's tag
    } else if (id == "data") {
      // A writer that was not closed leaves the size unset: take the rest of the file.
      if (size == 0 || body + size > bytes.size()) size = bytes.size() - body;
      for (size_t i = body; i + bits / 8 <= body + size; i += static_cast<size_t>(bits / 8)) {
        if (format == 3 && bits == 32) {
          float f;
          const std::uint32_t raw = u32(i);
          std::memcpy(&f, &raw, 4);
          wave.samples.push_back(f);
        } else if (format == 1 && bits == 16) {
          wave.samples.push_back(static_cast<std::int16_t>(u16(i)) / 32768.0f);
        }
      }
      break;
    }
    at = body + size + (size & 1);
  }
  return wave;
}

// Frames of the sounding stretches of a stereo recording, gaps shorter than minGap frames bridged.
std::vector<int> SoundingSpans(const Wave& wave, int minGap) {
  std::vector<int> spans;
  int start = -1, lastLoud = -1;
  const int frames = static_cast<int>(wave.samples.size()) / 2;
  for (int i = 0; i < frames; ++i) {
    const size_t at = 2 * static_cast<size_t>(i);
    const bool loud = std::abs(wave.samples[at]) + std::abs(wave.samples[at + 1]) > 1e-3f;
    if (!loud) continue;
    if (start >= 0 && i - lastLoud > minGap) {
      spans.push_back(lastLoud + 1 - start);
      start = -1;
    }
    if (start < 0) start = i;
    lastLoud = i;
  }
  if (start >= 0) spans.push_back(lastLoud + 1 - start);
  return spans;
}

void WaitUntilStopped(const AudioBackend& backend, VoiceId voice) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (backend.QueryVoice(voice).state == VoiceState::kPlaying &&
         std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

TEST(OpenAlDeviceTest, TheOutputPlaysAClipAndPitchTwoInHalfTheTime) {
  const std::string& file = WaveOutputFile();
  {
    auto backend = OpenAlAudioBackend::TryCreate();
    ASSERT_TRUE(backend);
    EXPECT_FALSE(backend->offline());
    const auto tone = ToneClip(0.2f);
    const VoiceId v = backend->CreateVoice();
    backend->Play(v, tone, 0);
    EXPECT_EQ(backend->QueryVoice(v).state, VoiceState::kPlaying);
    WaitUntilStopped(*backend, v);
    EXPECT_EQ(backend->QueryVoice(v).state, VoiceState::kStopped);
    EXPECT_EQ(backend->QueryVoice(v).offset, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));  // a silent gap between the two
    backend->SetPitch(v, 2);
    backend->Play(v, tone, 0);
    WaitUntilStopped(*backend, v);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }  // closing the device finishes the file

  const Wave wave = ReadWave(file);
  ASSERT_EQ(wave.channels, 2);
  ASSERT_GT(wave.sampleRate, 0);
  EXPECT_GT(Peak(wave.samples), 0.1f);
  // A silent gap of 10 ms or more separates the two plays; within a play the tone never stops that long.
  const std::vector<int> spans = SoundingSpans(wave, wave.sampleRate / 100);
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_NEAR(spans[0], 0.2 * wave.sampleRate, 0.01 * wave.sampleRate);
  EXPECT_NEAR(spans[1], 0.1 * wave.sampleRate, 0.01 * wave.sampleRate);
}

class OpenAlNoOutputTest : public EngineTest {};

TEST_F(OpenAlNoOutputTest, TheGameRunsSilentOnTheNullBackendAfterOneWarning) {
  WaveOutputFile();
  LogCapture log;
  OpenAlAudioBackend::Options options;
  options.deviceName = "no such output";
  AudioSystem::Get().SetBackend(OpenAlAudioBackend::TryCreate(options));
  EXPECT_STREQ(AudioSystem::Get().backend().name(), "null");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
  EXPECT_TRUE(log.Contains("no sound output named 'no such output'"));

  // Silent, but sounds still take their time.
  auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
  source->SetPlayOnAwake(false);
  source->SetClip(ToneClip(0.5f));
  source->Play();
  Frames(27);
  EXPECT_TRUE(source->isPlaying());
  Frames(6);
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace tc::test
