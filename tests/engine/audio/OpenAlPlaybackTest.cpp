// What OpenAL reports a voice doing (state, offset) against the null backend, which keeps the contract's
// time by arithmetic. Both get the same calls and the same frames; the offline device renders exactly each
// frame's time, so OpenAL's own clock is the one under test.
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/AudioMath.h"
#include "engine/audio/NullAudioBackend.h"
#include "tests/engine/audio/OpenAlTest.h"

namespace tc::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;  // s

class Twin {
 public:
  Twin() : al_(OfflineBackend()) {
    EXPECT_TRUE(al_);
    nullVoice_ = null_.CreateVoice();
    alVoice_ = al_ ? al_->CreateVoice() : kNoVoice;
  }

  // Runs f on both backends with their voice.
  void Do(const std::function<void(AudioBackend&, VoiceId)>& f) {
    f(null_, nullVoice_);
    if (al_) f(*al_, alVoice_);
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) {
      Do([](AudioBackend& b, VoiceId) { b.Update(kFrame); });
    }
  }
  VoiceStatus Expected() const { return null_.QueryVoice(nullVoice_); }
  VoiceStatus Heard() const { return al_ ? al_->QueryVoice(alVoice_) : VoiceStatus{}; }

 private:
  NullAudioBackend null_;
  std::unique_ptr<OpenAlAudioBackend> al_;
  VoiceId nullVoice_ = kNoVoice;
  VoiceId alVoice_ = kNoVoice;
};

using Step = std::function<void(Twin&)>;

Step PlayClip(std::shared_ptr<AudioClip> clip, float offset = 0) {
  return [clip, offset](Twin& t) { t.Do([&](AudioBackend& b, VoiceId v) { b.Play(v, clip, offset); }); };
}
Step For(float seconds) {
  return [seconds](Twin& t) { t.Run(seconds); };
}
Step Pitch(float pitch) {
  return [pitch](Twin& t) { t.Do([&](AudioBackend& b, VoiceId v) { b.SetPitch(v, pitch); }); };
}
Step Loop() {
  return [](Twin& t) { t.Do([](AudioBackend& b, VoiceId v) { b.SetLooping(v, true); }); };
}
Step Pause() {
  return [](Twin& t) { t.Do([](AudioBackend& b, VoiceId v) { b.Pause(v); }); };
}
Step Resume() {
  return [](Twin& t) { t.Do([](AudioBackend& b, VoiceId v) { b.Resume(v); }); };
}
// A positioned voice at 20 m in front of a listener at the origin, moving at speed (m/s, + away from it).
Step Moving(float speed, float spatialBlend = 1) {
  return [speed, spatialBlend](Twin& t) {
    t.Do([&](AudioBackend& b, VoiceId v) {
      VoiceSpatial spatial;
      spatial.spatialBlend = spatialBlend;
      spatial.maxDistance = 100;
      b.SetSpatial(v, spatial);
      b.SetPosition(v, {0, 0, 20});
      b.SetVelocity(v, {0, 0, speed});
    });
  };
}

TEST(OpenAlPlaybackTest, StateAndOffsetFollowTheNullBackend) {
  const auto second = ToneClip(1);
  const auto empty = AudioClip::Create("empty", 22050, 1, {});
  // A fifth of the speed of sound towards the listener plays 1.25 times as fast, away 0.833 times.
  const float fast = kSpeedOfSound / 5;  // m/s
  struct Case {
    const char* name;
    std::vector<Step> steps;
    VoiceState state;  // what both must say at the end
  };
  const Case cases[] = {
      {"pitch 1 half way", {PlayClip(second), For(0.5f)}, VoiceState::kPlaying},
      {"pitch 2 just before the end", {Pitch(2), PlayClip(second), For(0.45f)}, VoiceState::kPlaying},
      {"pitch 2 ends in half the time", {Pitch(2), PlayClip(second), For(0.55f)}, VoiceState::kStopped},
      {"pitch 0.5 lasts twice as long", {Pitch(0.5f), PlayClip(second), For(1.9f)}, VoiceState::kPlaying},
      {"a loop wraps", {Loop(), PlayClip(second), For(1.25f)}, VoiceState::kPlaying},
      {"a start offset", {PlayClip(second, 0.6f), For(0.3f)}, VoiceState::kPlaying},
      {"an offset past the end does not start", {PlayClip(second, 1.2f), For(0.1f)}, VoiceState::kStopped},
      {"an empty clip does not start", {PlayClip(empty), For(0.1f)}, VoiceState::kStopped},
      {"pause holds the offset", {PlayClip(second), For(0.3f), Pause(), For(0.5f)}, VoiceState::kPaused},
      {"resume carries on",
       {PlayClip(second), For(0.3f), Pause(), For(0.5f), Resume(), For(0.4f)},
       VoiceState::kPlaying},
      {"pitch stays for the next play",
       {Pitch(2), PlayClip(second), For(0.6f), PlayClip(second), For(0.25f)},
       VoiceState::kPlaying},
      {"approaching plays faster", {Moving(-fast), PlayClip(second), For(0.7f)}, VoiceState::kPlaying},
      {"approaching ends sooner", {Moving(-fast), PlayClip(second), For(0.85f)}, VoiceState::kStopped},
      {"receding plays slower", {Moving(fast), PlayClip(second), For(1.1f)}, VoiceState::kPlaying},
      {"a flat voice has no Doppler", {Moving(-fast, 0), PlayClip(second), For(0.85f)}, VoiceState::kPlaying},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Twin twin;
    for (const Step& step : c.steps) step(twin);
    const VoiceStatus expected = twin.Expected();
    const VoiceStatus heard = twin.Heard();
    EXPECT_EQ(expected.state, c.state);
    EXPECT_EQ(heard.state, c.state);
    EXPECT_NEAR(heard.offset, expected.offset, 0.002f);
  }
}

}  // namespace
}  // namespace tc::test
