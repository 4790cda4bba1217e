// What reaches the ears: the offline device's rendered output, measured. Levels are compared with a
// reference voice in the same direction at full gain, so OpenAL's panning law cancels out and what is left
// is the attenuation, which must be AudioMath's (the null backend's GainAtListener).
#include <gtest/gtest.h>

#include "engine/audio/NullAudioBackend.h"
#include "tests/engine/audio/OpenAlTest.h"

namespace tc::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;  // s

// One set of inputs that goes to both Render and ExpectedGain, so the measured and the calculated
// level describe the same voice. The cases fill it in field order and leave off trailing fields,
// so reordering the fields would change what the cases mean.
struct Placement {
  VoiceSpatial spatial;
  Vector3 position{0, 0, 0};  // m
  float gain = 1;
  float listenerGain = 1;
  ListenerPose listener;
};

// Plays a looping tone placed so, lets OpenAL's gain ramps settle, then returns a fifth of a second of
// output.
std::vector<float> Render(const Placement& p) {
  auto backend = OfflineBackend();
  EXPECT_TRUE(backend);
  if (!backend) return {};
  // Static, so one clip serves the separate backend that each call creates and destroys.
  static const auto tone = ToneClip(1);
  backend->SetListenerPose(p.listener);
  backend->SetListenerGain(p.listenerGain);
  const VoiceId v = backend->CreateVoice();
  backend->SetSpatial(v, p.spatial);
  backend->SetPosition(v, p.position);
  backend->SetGain(v, p.gain);
  backend->SetLooping(v, true);
  backend->Play(v, tone, 0);
  for (int i = 0; i < 3; ++i) backend->Update(kFrame);
  // Throws away the first 0.05 s, when gains may still be ramping. The 12 frames below are then
  // the whole result: 0.2 s, or 9600 stereo frames at 48 kHz.
  backend->TakeOutput();
  for (int i = 0; i < 12; ++i) backend->Update(kFrame);
  return backend->TakeOutput();
}

// Makes the same settings on a null backend and asks it for the gain directly. No clip is played,
// because the gain follows from the placement alone.
float ExpectedGain(const Placement& p) {
  NullAudioBackend null;
  null.SetListenerPose(p.listener);
  null.SetListenerGain(p.listenerGain);
  const VoiceId v = null.CreateVoice();
  null.SetSpatial(v, p.spatial);
  null.SetPosition(v, p.position);
  null.SetGain(v, p.gain);
  return null.GainAtListener(v);
}

VoiceSpatial Spatial(float blend, AudioRolloffMode mode) {
  VoiceSpatial s;
  s.spatialBlend = blend;
  s.minDistance = 1;
  s.maxDistance = 10;
  s.rolloffMode = mode;
  return s;
}

TEST(OpenAlMixTest, LevelAtTheEarsFollowsAudioMath) {
  using enum AudioRolloffMode;
  struct Case {
    const char* name;
    Placement placement;
  };
  // A source at z = 14 is 4 m from this listener and so audible; measured from the origin it would
  // lie beyond the 10 m maximum and be silent.
  ListenerPose moved;
  moved.position = {0, 0, 10};
  const Case cases[] = {
      {"linear half way", {Spatial(1, kLinear), {0, 0, 5.5f}}},
      {"linear at the maximum distance is silent", {Spatial(1, kLinear), {0, 0, 10}}},
      {"linear beyond the maximum distance is silent", {Spatial(1, kLinear), {0, 0, 30}}},
      {"logarithmic two doublings", {Spatial(1, kLogarithmic), {0, 0, 4}}},
      {"logarithmic holds beyond the maximum", {Spatial(1, kLogarithmic), {0, 0, 40}}},
      {"half 3D blends the attenuation", {Spatial(0.5f, kLinear), {0, 0, 30}}},
      {"a flat voice ignores distance", {Spatial(0, kLinear), {0, 0, 30}}},
      {"voice gain on top", {Spatial(1, kLogarithmic), {0, 0, 2}, 0.5f}},
      {"master gain on top", {Spatial(1, kLogarithmic), {0, 0, 2}, 1, 0.5f}},
      {"distance from where the listener stands", {Spatial(1, kLinear), {0, 0, 14}, 1, 1, moved}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Same direction from the listener, inside the minimum distance, every gain 1.
    Placement reference = c.placement;
    const Vector3 away = c.placement.position - c.placement.listener.position;
    // Scales the offset to a length of 0.5 m, under the 1 m minimum distance: for the moved
    // listener, 10 + 0.5 * 4 / 4 puts the reference at z = 10.5. The floor of 1e-3 avoids a
    // division by zero when source and listener coincide.
    reference.position = c.placement.listener.position + 0.5f * away / std::max(1e-3f, glm::length(away));
    reference.gain = 1;
    reference.listenerGain = 1;
    // The ratio below equals the expected gain only if the reference itself is not attenuated.
    ASSERT_FLOAT_EQ(ExpectedGain(reference), 1);

    const float expected = ExpectedGain(c.placement);
    const std::vector<float> heard = Render(c.placement);
    // A silent placement is held to an absolute peak, far stricter than the ratio's tolerance of
    // 0.01, and needs no reference render.
    if (expected == 0) {
      EXPECT_LT(Peak(heard), 1e-6f);
      continue;
    }
    const std::vector<float> full = Render(reference);
    // Stops the test on a silent or empty reference, whose level of 0 would make the ratio
    // meaningless.
    ASSERT_GT(ChannelRms(full, 0), 0.05f);
    for (int channel : {0, 1}) {
      EXPECT_NEAR(ChannelRms(heard, channel) / ChannelRms(full, channel), expected, 0.01f)
          << "channel " << channel;
    }
  }
}

TEST(OpenAlMixTest, SidesFollowTheListenersRight) {
  VoiceSpatial near = Spatial(1, AudioRolloffMode::kLinear);
  // The sources stand 2 m away, within this minimum distance, so a difference between the channels
  // comes from direction and not from attenuation.
  near.minDistance = 5;
  struct Case {
    const char* name;
    Vector3 source;   // m
    Vector3 forward;  // of the listener
    int louder;       // channel, or -1 for the middle
    float blend = 1;
  };
  // Facing +z the listener's right is +x, facing -z it is -x, and facing +x it is -z, which is why
  // the source at z = -2 is louder in channel 1 there.
  const Case cases[] = {
      {"on the right", {2, 0, 0}, {0, 0, 1}, 1},
      {"on the left", {-2, 0, 0}, {0, 0, 1}, 0},
      {"on the right of a listener turned round", {2, 0, 0}, {0, 0, -1}, 0},
      {"on the right of a listener facing right", {0, 0, -2}, {1, 0, 0}, 1},
      {"a flat voice stays in the middle", {2, 0, 0}, {0, 0, 1}, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Placement p;
    p.spatial = near;
    p.spatial.spatialBlend = c.blend;
    p.position = c.source;
    p.listener.forward = c.forward;
    const std::vector<float> out = Render(p);
    const float left = ChannelRms(out, 0);
    const float right = ChannelRms(out, 1);
    ASSERT_GT(left + right, 0.05f);
    if (c.louder < 0) {
      EXPECT_NEAR(left / right, 1, 0.01f);
    } else {
      const float louder = c.louder == 1 ? right : left;
      const float quieter = c.louder == 1 ? left : right;
      EXPECT_GT(louder, 1.5f * quieter);
    }
  }
}

}  // namespace
}  // namespace tc::test
