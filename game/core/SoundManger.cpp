/*
 * Routes the scene's music and effects to four audio sources. Music shares one source, so a new
 * track replaces the running one, while clicks, hits and cries share another. The small helpers at
 * the top do the null checks, so an operation with an unassigned source or clip leaves the current
 * sound alone. The two radio operations share soundCount as their position in the track list.
 */
#include "game/core/SoundManger.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GlobalConstant.h"
#include "game/ui/GameUI.h"

namespace tc {
namespace {

// The result tells the overload with a volume whether playback really began; on false the source
// keeps its clip and state.
bool PlayOn(const Ref<AudioSource>& source, const SoundManger::Clip& clip) {
  if (!source || !clip) return false;
  source->SetClip(clip);
  source->Play();
  return true;
}

// The volume stays on the source afterwards, so a later call without a volume plays at whatever
// level was left there, such as 0.6 after GamePlay.
void PlayOn(const Ref<AudioSource>& source, const SoundManger::Clip& clip, float volume) {
  if (PlayOn(source, clip)) source->SetVolume(volume);
}

void OneShotOn(const Ref<AudioSource>& source, const SoundManger::Clip& clip, float volumeScale = 1) {
  if (source && clip) source->PlayOneShot(clip, volumeScale);
}

// A request made while the source is busy is dropped, not queued. The cry of OnFireSoundPeople
// runs on the same source, so hit sounds are skipped until it ends.
void OneShotWhenIdle(const Ref<AudioSource>& source, const SoundManger::Clip& clip) {
  if (source && !source->isPlaying()) OneShotOn(source, clip, 1);
}

}  // namespace

SoundManger::SoundManger() {
  // Callers that use a name need exactly these strings; a renamed method must keep its old string
  // or its callers change too.
  RegisterMethod("MainMenuSound", &SoundManger::MainMenuSound);
  RegisterMethod("GamePlay", &SoundManger::GamePlay);
  RegisterMethod("RaceModeSoundplay", &SoundManger::RaceModeSoundplay);
  RegisterMethod("ClubePlay", &SoundManger::ClubePlay);
  RegisterMethod("GameOverSoundPlay", &SoundManger::GameOverSoundPlay);
  RegisterMethod("InCarSound", &SoundManger::InCarSound);
  RegisterMethod("MusicChange", &SoundManger::MusicChange);
  RegisterMethod("MusicOff", &SoundManger::MusicOff);
  RegisterMethod("OnBikeSound", &SoundManger::OnBikeSound);
  RegisterMethod("BtnClickSound", &SoundManger::BtnClickSound);
  RegisterMethod("BtnModeClickSound", &SoundManger::BtnModeClickSound);
  RegisterMethod("PlayerHitedSound", &SoundManger::PlayerHitedSound);
  RegisterMethod("WomanHitedSoundPlay", &SoundManger::WomanHitedSoundPlay);
  RegisterMethod("OnFireSoundPeople", &SoundManger::OnFireSoundPeople);
  RegisterMethod("BreathingSoundPlay", &SoundManger::BreathingSoundPlay);
  RegisterMethod("BreathingSoundStop", &SoundManger::BreathingSoundStop);
  RegisterMethod("HandsUpSoundPlay", &SoundManger::HandsUpSoundPlay);
  RegisterMethod("HandsUpSoundStop", &SoundManger::HandsUpSoundStop);
}

// ---------------------------------------------------------------- life cycle

void SoundManger::Awake() {
  if (SoundManger* other = Instance(); other && other != this) {
    // The scene already has its manager. Disabled, this one gets no Start or Update before it goes.
    SetEnabled(false);
    Destroy(gameObject());
    return;
  }
  instance_ = this;
}

void SoundManger::Start() {
  // Assigned once here because HandsUpSoundPlay only starts the source and never gives it a clip.
  if (handsUpsoundSource) handsUpsoundSource->SetClip(s_HandsUpSound);
  // The static flag outlives the scene that set it; left true, it would make Update stop the
  // breathing from the first frame of the new level.
  GlobalConstant::isGameOver = false;
}

void SoundManger::Update() {
  if (GlobalConstant::isGameOver) BreathingSoundStop();
}

void SoundManger::OnDestroy() {
  // The comparison keeps a duplicate that removed itself in Awake from clearing the registration
  // of the live manager.
  if (instance_.Get() == this) instance_.Reset();
}

// ---------------------------------------------------------------- music

void SoundManger::MainMenuSound() { PlayOn(sourcePlaying, S_mainMenu); }

void SoundManger::GamePlay() { PlayOn(sourcePlaying, S_Gameplay, 0.6f); }

void SoundManger::RaceModeSoundplay() { PlayOn(sourcePlaying, RaceModeSoundBg, 0.6f); }

void SoundManger::ClubePlay() { PlayOn(sourcePlaying, S_ClubeDance, 1); }

void SoundManger::GameOverSoundPlay() { PlayOn(sourcePlaying, S_GameOver, 1); }

void SoundManger::InCarSound() {
  ++soundCount;
  // The cast comes before the subtraction, so an empty list gives -1 and the count goes back to 0.
  // With three tracks the count runs 1, 2, 0.
  if (soundCount > static_cast<int>(S_InCar.size()) - 1) soundCount = 0;
  InCarSoundChange(soundCount);
  // The HUD's radio shows the track from here.
  if (GameUI* hud = GameUI::Instance.Get()) hud->temp = soundCount;
}

void SoundManger::MusicChange() {
  const int tracks = static_cast<int>(S_InCar.size());
  ++soundCount;
  // Wraps one past the last index, so that track 0 plays twice in a row.
  if (soundCount > tracks) soundCount = 0;
  Log::Info("soundCount :: ", soundCount);
  // With three tracks and a count of 0, four calls give counts 1, 2, 3, 0 and play tracks 1, 2, 0,
  // 0. The count can therefore equal the list size between calls, which InCarSound also wraps to
  // 0.
  if (soundCount < tracks) {
    InCarSoundChange(soundCount);
    Log::Info("soundCount :: ", soundCount);
  } else {
    InCarSoundChange(0);
  }
}

void SoundManger::InCarSoundChange(int index) {
  if (index < 0 || index >= static_cast<int>(S_InCar.size())) {
    // An empty list is accepted silently as a scene without a radio; only a bad index into
    // existing tracks is logged.
    if (!S_InCar.empty())
      Log::Warning("SoundManger: no radio track ", index, " (", S_InCar.size(), " tracks)");
    return;
  }
  PlayOn(sourcePlaying, S_InCar[static_cast<size_t>(index)], 1);
}

// Returns from the radio to the default music at GamePlay's volume; the source does not fall
// silent.
void SoundManger::MusicOff() { PlayOn(sourcePlaying, S_Gameplay, 0.6f); }

void SoundManger::OnBikeSound() {
  if (sourcePlaying && S_OnBike) sourcePlaying->SetClip(S_OnBike);
}

// ---------------------------------------------------------------- effects

void SoundManger::BtnClickSound() { OneShotOn(tempSoundPlay, S_btnclick); }

void SoundManger::BtnModeClickSound() { OneShotOn(tempSoundPlay, S_btnclickMode); }

void SoundManger::PlayerHitedSound() { OneShotWhenIdle(tempSoundPlay, S_playerHitSound); }

void SoundManger::WomanHitedSoundPlay() { OneShotWhenIdle(tempSoundPlay, s_WomenHitedSound); }

// Restarts the cry on each call, unlike the hit sounds, which wait for an idle source.
void SoundManger::OnFireSoundPeople() { PlayOn(tempSoundPlay, S_peopleCryOnShoot); }

void SoundManger::BreathingSoundPlay() { PlayOn(BreathingSource, S_breathSound, 1); }

void SoundManger::BreathingSoundStop() {
  if (BreathingSource) BreathingSource->Stop();
}

void SoundManger::HandsUpSoundPlay() {
  // Without the playing check, repeated calls would start the clip over each time.
  if (handsUpsoundSource && !handsUpsoundSource->isPlaying()) handsUpsoundSource->Play();
}

void SoundManger::HandsUpSoundStop() {
  if (handsUpsoundSource && handsUpsoundSource->isPlaying()) handsUpsoundSource->Stop();
}

}  // namespace tc
