/*
 * Places sources around a listener and checks the gain that arrives there, along with Doppler's
 * effect on playing time. The constructor adds the listener after the base class has installed the
 * null backend. Speaker starts a looping source with a range of 1 to 10 m, and Heard reads its
 * gain at the listener.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "tests/engine/audio/AudioTest.h"

namespace tc::test {
namespace {

// A listener at the origin and 3D sources around it.
class AudioSpatialTest : public AudioTest {
 protected:
  AudioSpatialTest() {
    ears = GameObject::Create("camera");
    ears->AddComponent<AudioListener>();
  }

  AudioSource* Speaker(const Vector3& position, AudioRolloffMode mode, float spatialBlend = 1) {
    AudioSource* s = NewSource(Clip(10), position);
    s->SetSpatialBlend(spatialBlend);
    s->SetMinDistance(1);
    s->SetMaxDistance(10);
    s->SetRolloffMode(mode);
    s->SetLoop(true);
    s->Play();
    return s;
  }

  // Needs a source that has been played, as it looks the gain up by the source's voice.
  float Heard(const AudioSource* s) const { return backend->GainAtListener(s->voice()); }

  GameObject* ears;
};

TEST_F(AudioSpatialTest, GainFallsWithDistancePerRolloffMode) {
  using enum AudioRolloffMode;
  struct Case {
    const char* name;
    AudioRolloffMode mode;
    float spatialBlend;
    float distance;  // m
    float gain;
  };
  // Linear gain is (10 - d) / (10 - 1), so 5.5 m gives 0.5. Logarithmic gain is 1 / d, held at 1 /
  // 10 past the maximum. A blend of 0.5 at 20 m mixes a flat 1 with a distant 0 into 0.5.
  const Case cases[] = {
      {"linear inside the minimum distance", kLinear, 1, 0.5f, 1},
      {"linear half way", kLinear, 1, 5.5f, 0.5f},
      {"linear at the maximum distance", kLinear, 1, 10, 0},
      {"linear beyond the maximum distance", kLinear, 1, 20, 0},
      {"logarithmic at the minimum distance", kLogarithmic, 1, 1, 1},
      {"logarithmic halves per doubling", kLogarithmic, 1, 2, 0.5f},
      {"logarithmic two doublings", kLogarithmic, 1, 4, 0.25f},
      {"logarithmic holds its value beyond the maximum", kLogarithmic, 1, 20, 0.1f},
      {"2D ignores distance", kLinear, 0, 20, 1},
      {"half 3D blends", kLinear, 0.5f, 20, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioSource* s = Speaker({0, 0, c.distance}, c.mode, c.spatialBlend);
    EXPECT_NEAR(Heard(s), c.gain, 1e-5f);
    s->Stop();
  }
}

TEST_F(AudioSpatialTest, ListenerAndSourcesAreFollowedFrameByFrame) {
  AudioSource* s = Speaker({0, 0, 4}, AudioRolloffMode::kLinear);
  s->transform()->SetPosition({0, 0, 30});
  Frames(1);
  // 30 m is beyond the 10 m maximum, so the linear gain is 0.
  EXPECT_EQ(Heard(s), 0);

  ears->transform()->SetPosition({0, 0, 29.5f});
  Frames(1);
  // The listener is now 0.5 m away, inside the minimum distance, which gives full gain.
  EXPECT_FLOAT_EQ(Heard(s), 1);
  EXPECT_EQ(backend->listenerPose().position, Vector3(0, 0, 29.5f));
}

TEST_F(AudioSpatialTest, MasterVolumeScalesEverythingAndIsClamped) {
  AudioSource* near = Speaker({0, 0, 2}, AudioRolloffMode::kLogarithmic);
  AudioSource* flat = Speaker({0, 0, 2}, AudioRolloffMode::kLogarithmic, 0);
  AudioListener::SetVolume(0.5f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.5f);
  // Distance gives 1 / 2 and the master volume halves that to 0.25; the 2D source beside it gets
  // just the master's 0.5.
  EXPECT_FLOAT_EQ(Heard(near), 0.25f);
  EXPECT_FLOAT_EQ(Heard(flat), 0.5f);

  AudioListener::SetVolume(1.5f);
  EXPECT_EQ(AudioListener::volume(), 1);
  AudioListener::SetVolume(-1);
  EXPECT_EQ(AudioListener::volume(), 0);
  EXPECT_EQ(Heard(flat), 0);

  // The master volume survives a change of backend.
  AudioListener::SetVolume(0.7f);
  auto* next = AudioSystem::Get().SetBackend(std::make_unique<NullAudioBackend>());
  // The new backend must receive the stored volume when it is installed, as SetVolume is not
  // called again.
  EXPECT_FLOAT_EQ(next->listenerGain(), 0.7f);
}

TEST_F(AudioSpatialTest, DopplerShortensAnApproachingSoundAndLengthensAReceding) {
  const float speed = 50;  // m/s
  AudioSource* still = NewSource(Clip(1), {0, 0, 100});
  AudioSource* coming = NewSource(Clip(1), {0, 0, 100});
  AudioSource* going = NewSource(Clip(1), {0, 0, 100});
  for (AudioSource* s : {still, coming, going}) {
    s->SetSpatialBlend(1);
    // Widens the range to cover the whole flight. The approaching source travels at most 60 m of
    // its 100, so it does not pass the listener and begin to recede.
    s->SetMaxDistance(1000);
    s->Play();
  }
  // At 50 m/s the rate is 343.3 / 293.3 coming (about 1.17) and 343.3 / 393.3 going (about 0.87).
  auto fly = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      // Each frame moves 5 m in 0.1 s, and the frame runs right after the move so that the
      // distance and time covered match the intended speed.
      coming->transform()->Translate({0, 0, -speed * kFrame}, Space::World);
      going->transform()->Translate({0, 0, speed * kFrame}, Space::World);
      Frames(1, kFrame);
    }
  };
  // The approaching clip needs about 1 / 1.17 = 0.85 s, so it is over after 0.9 s, while the still
  // one needs the full second.
  fly(9);
  EXPECT_FALSE(coming->isPlaying());
  EXPECT_TRUE(still->isPlaying());
  fly(2);
  EXPECT_FALSE(still->isPlaying());
  // After 1.1 s the receding clip has played about 1.1 * 0.87 = 0.96 s; one more frame takes it
  // past its 1 s end.
  EXPECT_TRUE(going->isPlaying());
  fly(1);
  EXPECT_FALSE(going->isPlaying());
}

}  // namespace
}  // namespace tc::test
