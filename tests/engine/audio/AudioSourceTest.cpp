/*
 * Drives audio sources through play, pause, stop, volume and removal, and checks both what the
 * source reports and what reaches the null backend. A test builds sources with NewSource, then
 * advances simulated time with Seconds or Frames. No real sound or waiting is involved: a voice's
 * place in its clip moves only as frames run. Seconds rounds to whole 0.1 s frames, so durations
 * here are multiples of 0.1.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/engine/audio/AudioTest.h"

namespace tc::test {
namespace {

// Clip times are sums of 0.1 s steps, which floats can't hold exactly, so they are compared with
// this slack. Times after a stop, an end or a restart are compared with exactly 0.
constexpr float kTimeTolerance = 1e-4f;  // s

using AudioSourceTest = AudioTest;

TEST_F(AudioSourceTest, MainClipPlaysForItsLengthOverPitchUnlessLooping) {
  // For a 1 s clip, timeThen is stillPlayingAt * pitch, wrapped when looping, and endedAt is 1 /
  // pitch. At pitch 2, 0.4 s of play reaches 0.8 s into the clip, and the end comes at 0.5 s. The
  // looping case has played 2.5 s and so stands at 0.5 s in its third pass.
  struct Case {
    const char* name;
    float pitch;
    bool loop;
    float stillPlayingAt;  // s
    float timeThen;        // s into the clip
    float endedAt;         // s; 0 when it never ends
  };
  const Case cases[] = {
      {"pitch 1 lasts the clip", 1, false, 0.9f, 0.9f, 1.0f},
      {"pitch 2 ends after half the clip", 2, false, 0.4f, 0.8f, 0.5f},
      {"pitch 0.5 lasts twice the clip", 0.5f, false, 1.9f, 0.95f, 2.0f},
      {"looping wraps and never ends", 1, true, 2.5f, 0.5f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioSource* source = NewSource(Clip(1));
    source->SetPitch(c.pitch);
    source->SetLoop(c.loop);
    source->Play();
    Seconds(c.stillPlayingAt);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), c.timeThen, kTimeTolerance);
    if (c.endedAt > 0) {
      // In each case that ends, this is a single 0.1 s frame, so the end is pinned to that frame.
      Seconds(c.endedAt - c.stillPlayingAt);
      EXPECT_FALSE(source->isPlaying());
      EXPECT_EQ(source->time(), 0);
    } else {
      Seconds(60);
      EXPECT_TRUE(source->isPlaying());
    }
    source->Stop();
  }
}

TEST_F(AudioSourceTest, KeepsPlayingAtTimeScaleZero) {
  AudioSource* music = NewSource(Clip(10));
  music->Play();
  Time::SetTimeScale(0);
  // Ten frames at time scale 0 must still move the clip by a full second: playback follows
  // unscaled time.
  Seconds(1);
  EXPECT_NEAR(music->time(), 1.0f, kTimeTolerance);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndPlayRestartsFromTheBeginning) {
  AudioSource* source = NewSource(Clip(2));
  source->Play();
  Seconds(0.5f);
  source->Pause();
  Seconds(1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.5f, kTimeTolerance);

  source->UnPause();
  Seconds(0.5f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 1.0f, kTimeTolerance);

  source->Play();
  EXPECT_EQ(source->time(), 0);
  // Shows that Play went back to the start: continuing from 1.0 s, the 2 s clip would have ended
  // after another second.
  Seconds(1.9f);
  EXPECT_TRUE(source->isPlaying());

  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);
  source->UnPause();  // stopped is not paused
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapCountAsPlayingAndLeaveTheMainClipAlone) {
  auto music = Clip(3);
  auto click = Clip(1);
  AudioSource* source = NewSource(music);
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(click);
  Seconds(0.5f);
  source->PlayOneShot(click);
  // The looping main clip plus two clicks, the first of them half over: a second one-shot doesn't
  // cut off the first.
  EXPECT_EQ(backend->playingVoiceCount(), 3);
  EXPECT_EQ(source->clip(), music);
  EXPECT_NEAR(source->time(), 0.5f, kTimeTolerance);

  // Without the main clip, the one-shots alone keep the source playing until the last one ends.
  source->SetClip(nullptr);
  EXPECT_TRUE(source->isPlaying());
  // The first click, started at 0 s, ends at 1.0 s; the second, started at 0.5 s, lasts until 1.5
  // s. One voice is therefore left here and none after the next half second.
  Seconds(0.5f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(backend->playingVoiceCount(), 1);
  Seconds(0.5f);
  EXPECT_FALSE(source->isPlaying());
  // Finished one-shots give their voices back; only the main voice is left.
  EXPECT_EQ(backend->voiceCount(), 1);
}

TEST_F(AudioSourceTest, StopSilencesTheOneShotsToo) {
  AudioSource* source = NewSource(Clip(3));
  source->Play();
  source->PlayOneShot(Clip(1));
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(backend->playingVoiceCount(), 0);
}

TEST_F(AudioSourceTest, AGroupsVolumeScalesItsSoundingSourcesAtOnceAndNoOthers) {
  AudioSource* music = NewSource(Clip(3));
  music->SetGroup(AudioGroup::Music);
  music->SetVolume(0.5f);
  AudioSource* effect = NewSource(Clip(3));
  music->Play();
  effect->Play();
  // Both sources are already playing, so the new level has to reach existing voices. The music
  // voice gets 0.5 * 0.4 = 0.2.
  AudioSource::SetGroupVolume(AudioGroup::Music, 0.4f);
  EXPECT_FLOAT_EQ(backend->FindVoice(music->voice())->gain, 0.2f);
  EXPECT_FLOAT_EQ(backend->FindVoice(effect->voice())->gain, 1.0f);
  effect->PlayOneShot(Clip(1), 0.5f);
  AudioSource::SetGroupVolume(AudioGroup::Effects, 0.5f);
  EXPECT_FLOAT_EQ(backend->FindVoice(effect->voice())->gain, 0.5f);
  // The one-shot's gain is source volume * its own scale * group volume: 1 * 0.5 * 0.5 = 0.25.
  // Adding 1 finds its voice only because no other voice was created after the effect's main one.
  EXPECT_FLOAT_EQ(backend->FindVoice(effect->voice() + 1)->gain, 0.25f) << "its one-shots too";
  // Group volumes are set through a static call rather than on a source, so they are put back to 1
  // for whatever runs next.
  AudioSource::SetGroupVolume(AudioGroup::Music, 1);
  AudioSource::SetGroupVolume(AudioGroup::Effects, 1);
}

TEST_F(AudioSourceTest, VolumeMuteAndPitchReachTheBackendAtOnce) {
  AudioSource* source = NewSource(Clip(1));
  source->SetVolume(0.5f);
  source->Play();
  source->PlayOneShot(Clip(2), 0.5f);
  const VoiceId main = source->voice();
  const VoiceId shot = main + 1;  // the null backend numbers voices in order
  EXPECT_FLOAT_EQ(backend->FindVoice(main)->gain, 0.5f);
  EXPECT_FLOAT_EQ(backend->FindVoice(shot)->gain, 0.25f);

  // The one-shot keeps its own scale of 0.5 when the source volume changes: 0.8 * 0.5 = 0.4.
  source->SetVolume(0.8f);
  EXPECT_FLOAT_EQ(backend->GainAtListener(main), 0.8f);
  EXPECT_FLOAT_EQ(backend->GainAtListener(shot), 0.4f);

  source->SetMute(true);
  EXPECT_EQ(backend->GainAtListener(main), 0);
  EXPECT_EQ(backend->GainAtListener(shot), 0);
  Seconds(0.5f);
  EXPECT_TRUE(source->isPlaying());  // muted sound keeps its time
  EXPECT_NEAR(source->time(), 0.5f, kTimeTolerance);
  source->SetMute(false);
  EXPECT_FLOAT_EQ(backend->GainAtListener(main), 0.8f);

  // Volume is capped at 1.
  source->SetVolume(3);
  EXPECT_EQ(source->volume(), 1);

  // The remaining half second of the clip takes a quarter second at pitch 2.
  source->SetPitch(2);
  Seconds(0.2f);
  EXPECT_NEAR(source->time(), 0.9f, kTimeTolerance);
  Seconds(0.1f);
  // Asks the main voice rather than isPlaying(), because the 2 s one-shot is still sounding and
  // would keep the source playing.
  EXPECT_EQ(backend->QueryVoice(main).state, VoiceState::kStopped);
}

TEST_F(AudioSourceTest, DisablingOrRemovingTheSourceStopsItAndFreesItsVoices) {
  struct Case {
    const char* name;
    void (*act)(AudioSource*);
  };
  const Case cases[] = {
      {"source disabled", [](AudioSource* s) { s->SetEnabled(false); }},
      {"object deactivated", [](AudioSource* s) { s->gameObject()->SetActive(false); }},
      {"parent deactivated",
       [](AudioSource* s) {
         // The source's own object stays active itself; only its new parent is switched off, so
         // the stop has to come down the hierarchy.
         GameObject* parent = GameObject::Create("rig");
         s->transform()->SetParent(parent->transform());
         parent->SetActive(false);
       }},
      {"source destroyed", [](AudioSource* s) { Destroy(s); }},
      {"object destroyed", [](AudioSource* s) { Destroy(s->gameObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioSource* source = NewSource(Clip(5));
    // The loop and the 5 s one-shot both outlast the single frame below, so silence can only come
    // from the act.
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(Clip(5));
    ASSERT_EQ(backend->playingVoiceCount(), 2);
    c.act(source);
    Frames(1);
    EXPECT_EQ(backend->playingVoiceCount(), 0);
    // Even the main voice is given back, unlike after a clip merely ends. The next case also
    // relies on this for its count of 2.
    EXPECT_EQ(backend->voiceCount(), 0);
  }
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysAtEveryActivation) {
  GameObject* o = GameObject::Create("radio");
  // The object is inactive before the component is added, so the clip is in place by the first
  // activation. NewSource isn't used because it turns play-on-awake off.
  o->SetActive(false);
  auto* source = o->AddComponent<AudioSource>();
  source->SetClip(Clip(5));
  EXPECT_FALSE(source->isPlaying());
  o->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  Seconds(1);
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);
}

TEST_F(AudioSourceTest, AnInactiveSourceRefusesToPlayWithOneWarning) {
  AudioSource* source = NewSource(Clip(1));
  source->SetEnabled(false);
  LogCapture log;
  source->Play();
  source->PlayOneShot(Clip(1));
  // One warning for each of the two refused calls, and neither creates a voice.
  EXPECT_EQ(log.Count("ignored, the source is disabled"), 2);
  EXPECT_EQ(backend->voiceCount(), 0);

  source->SetEnabled(true);
  log.Clear();
  source->PlayOneShot(nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "PlayOneShot without a clip"));
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ACopyKeepsTheSettingsButNotTheVoices) {
  AudioSource* original = NewSource(Clip(5));
  original->SetVolume(0.3f);
  original->SetLoop(true);
  original->Play();
  GameObject* copyObject = Instantiate(original->gameObject());
  auto* copy = copyObject->GetComponent<AudioSource>();
  EXPECT_EQ(copy->clip(), original->clip());
  EXPECT_FLOAT_EQ(copy->volume(), 0.3f);
  EXPECT_TRUE(copy->loop());
  EXPECT_FALSE(copy->isPlaying());

  // Had the copy taken over the original's voice id, destroying it would silence the original.
  Destroy(copyObject);
  Frames(1);
  EXPECT_TRUE(original->isPlaying());
}

TEST_F(AudioSourceTest, ANewBackendTakesOverFromTheOldOne) {
  AudioSource* source = NewSource(Clip(5));
  source->Play();
  // The fixture's backend member isn't updated by this call, so the checks below go through next.
  auto* next = AudioSystem::Get().SetBackend(std::make_unique<NullAudioBackend>());
  EXPECT_FALSE(source->isPlaying());
  source->SetVolume(0.5f);  // must not reach a voice id of the old backend
  source->Play();
  EXPECT_EQ(next->playingVoiceCount(), 1);
  EXPECT_FLOAT_EQ(next->GainAtListener(source->voice()), 0.5f);
}

}  // namespace
}  // namespace tc::test
