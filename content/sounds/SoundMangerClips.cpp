/*
 * Hands the catalogue's clips to the sound manager's fields by name, so each name here has to
 * match the one its clip is registered under.
 */
#include "content/sounds/SoundMangerClips.h"

#include <string>

#include "content/sounds/GameSounds.h"
#include "content/sounds/MusicTracks.h"
#include "game/core/SoundManger.h"

namespace tc {

void AssignSoundMangerClips(SoundManger& manager, const GameSounds& sounds) {
  manager.S_mainMenu = sounds.Find("music_menu");
  manager.S_Gameplay = sounds.Find("music_gameplay");
  manager.RaceModeSoundBg = sounds.Find("music_race");
  // Emptied first so that assigning again does not add the stations twice. Names count from 1,
  // which puts "radio_1" at index 0, matching MusicTracks::Radio(0).
  manager.S_InCar.clear();
  for (int t = 1; t <= MusicTracks::kRadioTracks; ++t)
    manager.S_InCar.push_back(sounds.Find("radio_" + std::to_string(t)));
  manager.S_ClubeDance = sounds.Find("music_club");
  manager.S_GameOver = sounds.Find("jingle_game_over");
  manager.S_playerHitSound = sounds.Find("hero_hit");
  manager.s_WomenHitedSound = sounds.Find("woman_hit");
  manager.S_peopleCryOnShoot = sounds.Find("crowd_scream");
  manager.S_btnclick = sounds.Find("click");
  manager.S_btnclickMode = sounds.Find("click_mode");
  manager.S_breathSound = sounds.Find("breathing");
  manager.s_HandsUpSound = sounds.Find("cry_hands_up");
  manager.S_OnBike = sounds.Find("bike");
}

}  // namespace tc
