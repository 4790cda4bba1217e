// Voices and clips on OpenAL through the engine's audio API: the source pool, its limit, voices freed when
// sounds stop or end, and clip buffers that outlive their backend.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/OpenAlTest.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

class OpenAlVoiceTest : public EngineTest {
 protected:
  static constexpr int kVoices = 3;

  OpenAlVoiceTest() : backend(AudioSystem::Get().SetBackend(OfflineBackend(kVoices))) {}

  AudioSource* NewSource(std::shared_ptr<AudioClip> clip = nullptr) {
    auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(std::move(clip));
    return source;
  }
  // Output of the next n frames.
  std::vector<float> Heard(int frames) {
    backend->TakeOutput();
    Frames(frames);
    return backend->TakeOutput();
  }

  OpenAlAudioBackend* backend;
};

TEST_F(OpenAlVoiceTest, VoicesComeFromAPoolWithALimitAndReturnOnStop) {
  ASSERT_TRUE(backend);
  const auto tone = ToneClip(1);
  AudioSource* source = NewSource();
  LogCapture log;
  for (int i = 0; i < kVoices + 1; ++i) source->PlayOneShot(tone);
  EXPECT_EQ(backend->voiceCount(), kVoices);
  EXPECT_EQ(log.Count("voices are sounding"), 1);
  EXPECT_GT(Peak(Heard(2)), 0.1f);

  source->Stop();
  EXPECT_EQ(backend->voiceCount(), 0);
  EXPECT_LT(Peak(Heard(2)), 1e-6f) << "a stopped voice still sounds";

  for (int i = 0; i < kVoices; ++i) source->PlayOneShot(tone);
  EXPECT_EQ(backend->voiceCount(), kVoices);
  EXPECT_EQ(backend->sourceCount(), kVoices) << "freed sources are used again";
}

TEST_F(OpenAlVoiceTest, VoicesAreFreedWhenTheirSoundEndsOrTheirSourceGoes) {
  ASSERT_TRUE(backend);
  AudioSource* shots = NewSource();
  shots->PlayOneShot(ToneClip(0.1f));
  AudioSource* music = NewSource(ToneClip(1));
  music->SetLoop(true);
  music->Play();
  EXPECT_EQ(backend->voiceCount(), 2);

  Frames(9);  // 0.15 s: the one-shot has ended, the loop sounds on
  EXPECT_EQ(backend->voiceCount(), 1);
  EXPECT_TRUE(music->isPlaying());

  Destroy(music->gameObject());
  Frames(1);
  EXPECT_EQ(backend->voiceCount(), 0);
  EXPECT_LT(Peak(Heard(2)), 1e-6f);
}

TEST_F(OpenAlVoiceTest, AClipIsUploadedOnceAndOutlivesItsBackend) {
  ASSERT_TRUE(backend);
  auto tone = ToneClip(1);
  AudioSystem::Get().PreloadClip(*tone);
  const void* uploaded = tone->backendHandle.data.get();
  ASSERT_NE(uploaded, nullptr);
  NewSource(tone)->Play();
  NewSource(tone)->Play();
  EXPECT_EQ(tone->backendHandle.data.get(), uploaded);

  // The old backend closes its device first, so the next one may well take its address: it must still
  // upload the clip again rather than trust the stale owner tag.
  AudioSystem::Get().SetBackend(std::unique_ptr<AudioBackend>());
  backend = AudioSystem::Get().SetBackend(OfflineBackend());
  ASSERT_TRUE(backend);
  NewSource(tone)->Play();
  EXPECT_EQ(tone->backendHandle.owner, backend);
  EXPECT_GT(Peak(Heard(3)), 0.1f);

  // The clip goes after its backend: its buffer has nothing left to free.
  AudioSystem::Get().SetBackend(std::unique_ptr<AudioBackend>());
  backend = nullptr;
  tone.reset();
}

TEST_F(OpenAlVoiceTest, StereoClipsPlayFlatWithTheirChannels) {
  ASSERT_TRUE(backend);
  // Left channel a tone, right channel silence.
  const auto mono = ToneClip(1);
  std::vector<float> stereo;
  for (float s : mono->samples()) stereo.insert(stereo.end(), {s, 0.0f});
  AudioSource* source = NewSource(AudioClip::Create("left", 22050, 2, std::move(stereo)));
  source->SetSpatialBlend(1);
  source->Play();
  Frames(2);
  const std::vector<float> out = Heard(6);
  EXPECT_GT(ChannelRms(out, 0), 0.1f);
  EXPECT_GT(ChannelRms(out, 0), 3 * ChannelRms(out, 1));
}

}  // namespace
}  // namespace tc::test
