#pragma once
// The game's music and its interface and hero sound effects. Each scene that makes sound holds one, with
// the clips and four sources its designer assigned; other behaviours reach it through Instance() or a
// reference set in the scene, and buttons call its operations by name.
//
// To play a clip on a source is: assign the clip, start it from the beginning, then set the stated volume.
// Operations whose source or clip is missing do nothing.
//
// Life cycle: a manager created while another one is registered and alive removes its own object at once
// and does nothing else; otherwise it registers itself. Registration does not survive the scene: the next
// scene's manager registers once the previous one is gone. On its first frame it gives the hands-up source
// its clip and clears GlobalConstant::isGameOver; every frame while the level is lost it stops the
// breathing.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class SoundManger : public Behaviour {
  TC_COMPONENT(SoundManger)

 public:
  using Clip = std::shared_ptr<AudioClip>;

  SoundManger();

  // The live manager, or null.
  static SoundManger* Instance() { return instance_.Get(); }

  // --- clips ---
  Clip S_mainMenu;
  Clip S_Gameplay;  // on foot, and the default music
  Clip RaceModeSoundBg;
  std::vector<Clip> S_InCar;  // car-radio tracks
  Clip S_ClubeDance;
  Clip S_GameOver;  // level-lost jingle
  Clip S_playerHitSound;
  Clip s_WomenHitedSound;
  Clip S_peopleCryOnShoot;
  Clip S_btnclick;
  Clip S_btnclickMode;  // mode and menu-navigation buttons
  Clip S_breathSound;
  Clip s_HandsUpSound;
  Clip S_OnBike;

  // --- sources ---
  Ref<AudioSource> sourcePlaying;  // music, one clip at a time
  Ref<AudioSource> tempSoundPlay;  // effects and clicks
  Ref<AudioSource> BreathingSource;
  Ref<AudioSource> handsUpsoundSource;

  int soundCount = 0;  // index of the current car-radio track in S_InCar

  // --- music ---
  void MainMenuSound();
  void GamePlay();
  void RaceModeSoundplay();
  void ClubePlay();
  void GameOverSoundPlay();
  void InCarSound();
  void MusicChange();
  void InCarSoundChange(int index);
  void MusicOff();
  void OnBikeSound();

  // --- effects ---
  void BtnClickSound();
  void BtnModeClickSound();
  void PlayerHitedSound();
  void WomanHitedSoundPlay();
  void OnFireSoundPeople();
  void BreathingSoundPlay();
  void BreathingSoundStop();
  void HandsUpSoundPlay();
  void HandsUpSoundStop();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static inline Ref<SoundManger> instance_;
};

}  // namespace tc
