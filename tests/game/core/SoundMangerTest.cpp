/*
 * Checks which clip each SoundManger operation puts on which audio source and at what volume, and
 * how the manager behaves over frames, duplicates and scene changes. The fixture builds a manager
 * with four child sources and silent clips of known length, and installs a null backend whose
 * voices and gains can be inspected. Tests advance time in frames, so clips end at predictable
 * moments. GlobalConstant::isGameOver is shared with the manager: its first frame clears the flag,
 * and while the flag is set later frames stop the breathing sound.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GlobalConstant.h"
#include "game/core/SoundManger.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

constexpr float kFrame = 0.1f;          // s
// Differs from the 0.6 and 1 that some operations set, so a volume still at 0.25 shows that the
// operation left it alone.
constexpr float kPresetVolume = 0.25f;  // what the designer left on every source

// Makes a silent clip with 100 samples per second, so 0.5 s gives 50 zeros. Rounding keeps a
// product just below a whole number from losing a sample.
std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
  return AudioClip::Create(name, 100, 1, std::vector<float>(static_cast<size_t>(std::lround(seconds * 100))));
}

// A manager object with its four sources on children, as a scene would hold it.
SoundManger* BuildManager(const std::string& name) {
  GameObject* root = GameObject::Create(name);
  auto source = [&](const char* child) {
    auto* s = GameObject::Create(child, root->transform())->AddComponent<AudioSource>();
    // With automatic start off, a source that plays was started by an operation of the test.
    s->SetPlayOnAwake(false);
    s->SetVolume(kPresetVolume);
    return s;
  };
  // Adding the component already registers the manager, before its fields are filled. The clips
  // must be in place by the first frame, which hands s_HandsUpSound to its source.
  auto* m = root->AddComponent<SoundManger>();
  m->sourcePlaying = source("Music");
  m->tempSoundPlay = source("Effects");
  m->BreathingSource = source("Breathing");
  m->handsUpsoundSource = source("HandsUp");
  m->S_mainMenu = Clip("menu", 30);
  m->S_Gameplay = Clip("gameplay", 30);
  m->RaceModeSoundBg = Clip("race", 30);
  // The radio tests count on exactly three tracks, with 2 as the last valid index.
  m->S_InCar = {Clip("radio0", 30), Clip("radio1", 30), Clip("radio2", 30)};
  m->S_ClubeDance = Clip("club", 30);
  m->S_GameOver = Clip("lost", 3);
  m->S_playerHitSound = Clip("hit", 0.5f);
  m->s_WomenHitedSound = Clip("woman", 0.5f);
  m->S_peopleCryOnShoot = Clip("screams", 2);
  m->S_btnclick = Clip("click", 0.2f);
  m->S_btnclickMode = Clip("modeClick", 0.2f);
  m->S_breathSound = Clip("breath", 4);
  m->s_HandsUpSound = Clip("handsUp", 1);
  m->S_OnBike = Clip("bike", 5);
  return m;
}

class SoundMangerTest : public EngineTest {
 protected:
  // The audio system takes ownership of the backend, and the pointer kept here only looks at it.
  // It is installed before the manager's sources are created. The game-over flag is global and may
  // still be set from an earlier test.
  SoundMangerTest() : backend(AudioSystem::Get().SetBackend(std::make_unique<NullAudioBackend>())) {
    GlobalConstant::isGameOver = false;
    manager = BuildManager("SoundManager");
  }
  // Rounds to whole frames, since a quotient that came out just under 2 would be cut to 1 by a
  // plain cast. Use multiples of 0.1 s.
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kFrame)), kFrame); }
  AudioSource& music() const { return *manager->sourcePlaying; }
  AudioSource& effects() const { return *manager->tempSoundPlay; }
  AudioSource& breathing() const { return *manager->BreathingSource; }
  AudioSource& handsUp() const { return *manager->handsUpsoundSource; }
  bool Plays(const AudioSource& s, const std::shared_ptr<AudioClip>& clip) const {
    return s.clip() == clip && s.isPlaying();
  }

  NullAudioBackend* backend;
  SoundManger* manager;
};

// ---------------------------------------------------------------- playing clips on sources

struct PlayCase {
  const char* operation;
  AudioSource* (*source)(SoundManger&);
  // A pointer to member, because the table of cases is built before any manager exists. The test
  // applies it to the fixture's own manager.
  std::shared_ptr<AudioClip> SoundManger::*clip;
  float volume;
  bool starts;
};

AudioSource* Music(SoundManger& m) { return m.sourcePlaying.Get(); }
AudioSource* Effects(SoundManger& m) { return m.tempSoundPlay.Get(); }
AudioSource* Breathing(SoundManger& m) { return m.BreathingSource.Get(); }

class SoundMangerPlayTest : public SoundMangerTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(SoundMangerPlayTest, AssignsStartsFromTheBeginningThenSetsTheVolume) {
  const PlayCase& c = GetParam();
  AudioSource& source = *c.source(*manager);
  // Something else has been playing a while on the same source.
  source.SetClip(Clip("before", 30));
  source.Play();
  Seconds(1);

  ASSERT_TRUE(manager->CallMethod(c.operation));  // buttons call it by name
  const auto& clip = manager->*c.clip;
  EXPECT_EQ(source.clip(), clip);
  EXPECT_EQ(source.isPlaying(), c.starts);
  // The source was 1 s into the old clip, so 0 shows that the position was reset and not carried
  // over to the new clip.
  EXPECT_EQ(source.time(), 0);
  EXPECT_FLOAT_EQ(source.volume(), c.volume);
  if (c.starts) {
    // The volume is set after the start, so it must also reach the voice that is already sounding,
    // not just the value kept by the source.
    EXPECT_FLOAT_EQ(backend->GainAtListener(source.voice()), c.volume);
  }
}

// Rows with kPresetVolume expect the volume to stay untouched. MusicOff returns to the gameplay
// music instead of silencing the source, and OnBikeSound assigns its clip without starting it.
INSTANTIATE_TEST_SUITE_P(
    Operations, SoundMangerPlayTest,
    ::testing::Values(PlayCase{"MainMenuSound", Music, &SoundManger::S_mainMenu, kPresetVolume, true},
                      PlayCase{"GamePlay", Music, &SoundManger::S_Gameplay, 0.6f, true},
                      PlayCase{"RaceModeSoundplay", Music, &SoundManger::RaceModeSoundBg, 0.6f, true},
                      PlayCase{"ClubePlay", Music, &SoundManger::S_ClubeDance, 1, true},
                      PlayCase{"GameOverSoundPlay", Music, &SoundManger::S_GameOver, 1, true},
                      PlayCase{"MusicOff", Music, &SoundManger::S_Gameplay, 0.6f, true},
                      PlayCase{"OnBikeSound", Music, &SoundManger::S_OnBike, kPresetVolume, false},
                      PlayCase{"OnFireSoundPeople", Effects, &SoundManger::S_peopleCryOnShoot, kPresetVolume,
                               true},
                      PlayCase{"BreathingSoundPlay", Breathing, &SoundManger::S_breathSound, 1, true}),
    [](const ::testing::TestParamInfo<PlayCase>& param) { return std::string(param.param.operation); });

// ---------------------------------------------------------------- car radio

TEST_F(SoundMangerTest, InCarSoundStepsThroughTheTracksAndWrapsAfterTheLast) {
  music().SetVolume(0.6f);
  // The count moves before the track is chosen: starting at 0 the first call plays track 1, and
  // after track 2 it returns to 0.
  for (int expected : {1, 2, 0, 1}) {
    SCOPED_TRACE(expected);
    manager->InCarSound();
    EXPECT_EQ(manager->soundCount, expected);
    EXPECT_TRUE(Plays(music(), manager->S_InCar[static_cast<size_t>(expected)]));
    EXPECT_FLOAT_EQ(music().volume(), 1);
  }
}

TEST_F(SoundMangerTest, MusicChangeWrapsOnePastTheLastSoTrackZeroPlaysTwice) {
  struct Step {
    int track;
    int soundCount;
    const char* logged;
    int timesLogged;
  };
  const Step steps[] = {
      {0, 3, "soundCount :: 3", 1}, {0, 0, "soundCount :: 0", 2}, {1, 1, "soundCount :: 1", 2}};
  // From 2 the count goes to 3, one past the last index, and track 0 plays while the count stays
  // at 3. The next call brings the count to 0 and plays track 0 again, and the third moves both to
  // 1.
  manager->soundCount = 2;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.logged);
    Seconds(1);
    LogCapture log;
    manager->MusicChange();
    EXPECT_EQ(manager->soundCount, step.soundCount);
    EXPECT_TRUE(Plays(music(), manager->S_InCar[static_cast<size_t>(step.track)]));
    EXPECT_EQ(music().time(), 0);  // played again, not left running
    EXPECT_FLOAT_EQ(music().volume(), 1);
    EXPECT_EQ(log.Count(step.logged), step.timesLogged);
    EXPECT_EQ(log.Lines().size(), static_cast<size_t>(step.timesLogged));
  }
}

TEST_F(SoundMangerTest, MissingTracksSourcesAndClipsAreSkipped) {
  manager->GamePlay();
  const auto gameplay = manager->S_Gameplay;

  // Index 3 is one past the last track, so the request is ignored and the gameplay music carries
  // on.
  manager->InCarSoundChange(3);
  EXPECT_TRUE(Plays(music(), gameplay));

  manager->S_InCar.clear();
  manager->InCarSound();
  manager->MusicChange();
  EXPECT_EQ(manager->soundCount, 0);
  EXPECT_TRUE(Plays(music(), gameplay));

  manager->S_ClubeDance = nullptr;
  manager->ClubePlay();
  EXPECT_TRUE(Plays(music(), gameplay));
  // ClubePlay normally sets the volume to 1. Finding 0.6 shows that a missing clip leaves the
  // volume alone as well as the music.
  EXPECT_FLOAT_EQ(music().volume(), 0.6f);

  // A manager with nothing assigned survives every operation and its frames.
  Destroy(manager->gameObject());
  // Lets the destruction take effect; while the old manager is still registered, a new one would
  // remove itself as a duplicate.
  Frames(1);
  auto* bare = GameObject::Create("Bare")->AddComponent<SoundManger>();
  LogCapture log;
  for (const char* op :
       {"MainMenuSound", "GamePlay", "RaceModeSoundplay", "ClubePlay", "GameOverSoundPlay", "InCarSound",
        "MusicChange", "MusicOff", "OnBikeSound", "BtnClickSound", "BtnModeClickSound", "PlayerHitedSound",
        "WomanHitedSoundPlay", "OnFireSoundPeople", "BreathingSoundPlay", "BreathingSoundStop",
        "HandsUpSoundPlay", "HandsUpSoundStop"}) {
    EXPECT_TRUE(bare->CallMethod(op)) << op;
  }
  GlobalConstant::isGameOver = true;
  Frames(2);
  EXPECT_FALSE(log.Contains(LogLevel::Warning, ""));
  // The bare manager started nothing, and the voices of the destroyed one have been released.
  EXPECT_EQ(backend->voiceCount(), 0);
}

// ---------------------------------------------------------------- effects

TEST_F(SoundMangerTest, ClicksOverlapAndHitSoundsWaitForAQuietEffectsSource) {
  struct Case {
    const char* operation;
    std::shared_ptr<AudioClip> SoundManger::*clip;
  };
  for (const Case& c : {Case{"PlayerHitedSound", &SoundManger::S_playerHitSound},
                        Case{"WomanHitedSoundPlay", &SoundManger::s_WomenHitedSound}}) {
    SCOPED_TRACE(c.operation);
    manager->BtnClickSound();
    manager->BtnModeClickSound();
    // Both clicks go through the one effects source, yet each has a voice of its own, so the
    // second does not cut off the first.
    EXPECT_EQ(backend->playingVoiceCount(), 2);

    manager->CallMethod(c.operation);  // while the clicks sound: nothing
    EXPECT_EQ(backend->playingVoiceCount(), 2);

    // The clicks last 0.2 s, so both have just ended and the source is quiet again.
    Seconds(0.2f);
    EXPECT_FALSE(effects().isPlaying());
    manager->CallMethod(c.operation);
    EXPECT_TRUE(effects().isPlaying());
    EXPECT_EQ(backend->playingVoiceCount(), 1);
    EXPECT_EQ(effects().clip(), nullptr);  // a one-shot, not the source's clip
    manager->CallMethod(c.operation);      // and not over itself
    EXPECT_EQ(backend->playingVoiceCount(), 1);
    // Lets the 0.5 s hit sound run out, so that the next case begins with a quiet source.
    Seconds(0.5f);
  }
}

TEST_F(SoundMangerTest, HandsUpPlaysOnlyWhenQuietAndStopsOnlyWhenPlaying) {
  Frames(1);  // the first frame gives the source its clip
  manager->HandsUpSoundPlay();
  EXPECT_TRUE(Plays(handsUp(), manager->s_HandsUpSound));
  Seconds(0.5f);
  manager->HandsUpSoundPlay();  // not restarted
  // Half of the 1 s clip has played; a restart would read 0 here.
  EXPECT_NEAR(handsUp().time(), 0.5f, 1e-4f);
  manager->HandsUpSoundStop();
  EXPECT_FALSE(handsUp().isPlaying());
}

// ---------------------------------------------------------------- life cycle

TEST_F(SoundMangerTest, FirstFrameGivesTheHandsUpClipAndClearsGameOver) {
  GlobalConstant::isGameOver = true;
  EXPECT_EQ(handsUp().clip(), nullptr);
  Frames(1);
  EXPECT_EQ(handsUp().clip(), manager->s_HandsUpSound);
  EXPECT_FALSE(handsUp().isPlaying());
  EXPECT_FALSE(GlobalConstant::isGameOver);
}

TEST_F(SoundMangerTest, BreathingStopsEveryFrameWhileTheLevelIsLost) {
  Frames(1);
  manager->BreathingSoundPlay();
  Frames(3);
  EXPECT_TRUE(breathing().isPlaying());

  GlobalConstant::isGameOver = true;
  Frames(1);
  EXPECT_FALSE(breathing().isPlaying());
  // Stopping happens on every frame, not once when the flag changes, so a breath started after the
  // loss is silenced too.
  manager->BreathingSoundPlay();
  Frames(1);
  EXPECT_FALSE(breathing().isPlaying());
  EXPECT_TRUE(GlobalConstant::isGameOver);  // only the first frame clears it
}

TEST_F(SoundMangerTest, ASecondManagerRemovesItselfAndTheFirstKeepsPlaying) {
  // The first manager must get past its first frame before the flag is raised, or it would clear
  // the flag itself and the last check would fail.
  Frames(1);
  manager->GamePlay();
  GlobalConstant::isGameOver = true;

  // A Ref turns empty when its object is destroyed, so it can still be tested after the frame,
  // where a raw pointer would dangle.
  Ref<SoundManger> second = BuildManager("SoundManager (2)");
  Ref<GameObject> secondObject = second->gameObject();
  Frames(1);
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(SoundManger::Instance(), manager);
  EXPECT_TRUE(Plays(music(), manager->S_Gameplay));
  EXPECT_TRUE(GlobalConstant::isGameOver);  // the second never ran its first frame
}

TEST_F(SoundMangerTest, TheNextSceneRegistersItsOwnManager) {
  Ref<SoundManger> previous;
  for (const char* scene : {"MainMenu", "GamePlay"}) {
    engine.RegisterScene(scene, [](Scene&) { BuildManager("SoundManager"); });
  }
  ASSERT_TRUE(engine.LoadSceneNow("MainMenu"));
  previous = SoundManger::Instance();
  ASSERT_TRUE(previous);
  // The old scene's manager has to be gone before the new scene builds its own, which would
  // otherwise find one registered and remove itself.
  ASSERT_TRUE(engine.LoadSceneNow("GamePlay"));
  EXPECT_FALSE(previous);
  ASSERT_NE(SoundManger::Instance(), nullptr);
  GlobalConstant::isGameOver = true;
  // Only a manager's first frame clears the flag, so this shows that the new one is alive and
  // running, not merely registered.
  Frames(1);
  EXPECT_FALSE(GlobalConstant::isGameOver);

  // The same holds within a scene once the old manager has gone.
  Destroy(SoundManger::Instance()->gameObject());
  Frames(1);
  EXPECT_EQ(SoundManger::Instance(), nullptr);
  SoundManger* next = BuildManager("Replacement");
  // Checked without running a frame: registration happens as soon as the component is added.
  EXPECT_EQ(SoundManger::Instance(), next);
}

}  // namespace
}  // namespace tc::test
