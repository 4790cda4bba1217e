// GameUI: the button dispatcher, one row per button name, and the panels its rows open and close.
#include <algorithm>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"
#include "game/ads/AdRewards.h"
#include "game/core/Data.h"
#include "game/core/GameModes.h"
#include "game/core/GlobalConstant.h"
#include "game/core/SoundManger.h"
#include "game/missions/LevelSelection.h"
#include "game/player/CharaterUpgradeController.h"
#include "game/ui/GameUI.h"
#include "game/ui/HudShow.h"

namespace tc {

// The dispatcher never reads clicks; it only answers ButtonPlaysClick, so it must agree with what
// run does. The rows marked true reach ClickSound through OpenPanel, ClosePanel or Next.
struct GameUI::ButtonRow {
  std::string_view name;
  void (GameUI::*run)();
  bool clicks;  // the row plays the click itself
};

// The table is built on the first call and then lives as long as the process, so row pointers
// handed out by FindButton stay valid.
const std::vector<GameUI::ButtonRow>& GameUI::ButtonRows() {
  static const std::vector<ButtonRow> rows = {
      {"btnRestart", &GameUI::Restart, false},
      {"btnPause", &GameUI::Pause, false},
      {"btnResume", &GameUI::Resume, false},
      {"btnMainMenu", &GameUI::MainMenu, false},
      {"btnGunShop", &GameUI::GunShop, false},
      {"btnCancel", &GameUI::CancelAmmoOut, false},
      {"btnWatchVideo", &GameUI::WatchVideo, false},
      {"btnChangeMusic", &GameUI::ChangeMusic, false},
      {"btnChangeMusicOff", &GameUI::ChangeMusicOff, false},
      {"btnToturail", &GameUI::CloseTutorial, false},
      {"btnHelp", &GameUI::Help, false},
      {"btnGotIt", &GameUI::GotIt, false},
      {"btnInGamePannel", &GameUI::OpenStore, true},
      {"btnCloseStore", &GameUI::CloseStore, true},
      {"btnAchivementBtn", &GameUI::OpenAchievements, true},
      {"btnAchivementClose", &GameUI::CloseAchievements, true},
      {"btnNext", &GameUI::Next, true},
  };
  return rows;
}

// The match is exact, capitals included. An unknown name gives null, which callers must test
// before using the row.
const GameUI::ButtonRow* GameUI::FindButton(std::string_view btnName) {
  const std::vector<ButtonRow>& rows = ButtonRows();
  auto row = std::find_if(rows.begin(), rows.end(), [&](const ButtonRow& r) { return r.name == btnName; });
  return row == rows.end() ? nullptr : &*row;
}

// The list is derived from the rows once, so a new row shows up here without a second edit.
const std::vector<std::string_view>& GameUI::ButtonNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> all;
    for (const ButtonRow& row : ButtonRows()) all.push_back(row.name);
    return all;
  }();
  return names;
}

bool GameUI::HandlesButton(std::string_view btnName) { return FindButton(btnName) != nullptr; }

// False means either a row that leaves the click to others or a name with no row at all;
// HandlesButton tells the two apart.
bool GameUI::ButtonPlaysClick(std::string_view btnName) {
  const ButtonRow* row = FindButton(btnName);
  return row && row->clicks;
}

void GameUI::btnClick(const std::string& btnName) {
  if (const ButtonRow* row = FindButton(btnName)) (this->*(row->run))();
}

// The pause flag goes up whatever pauses says; with pauses false, game time keeps its present
// scale while the flag is set.
void GameUI::OpenPanel(const Ref<GameObject>& panel, bool pauses) {
  if (pauses) Time::SetTimeScale(0);
  GlobalConstant::isPause = true;
  hud::SetShown(panels.mainPannel, false);
  hud::SetShown(panel, true);
  ClickSound();
}

// Time goes back to 1 rather than to the scale it had before, also when the panel was opened
// without stopping time.
void GameUI::ClosePanel(const Ref<GameObject>& panel) {
  Time::SetTimeScale(1);
  GlobalConstant::isPause = false;
  hud::SetShown(panel, false);
  hud::SetShown(panels.mainPannel, true);
  ClickSound();
}

void GameUI::ClickSound() {
  if (SoundManger* sound = SoundManger::Instance()) sound->BtnClickSound();
}

// Time scale, pause flag and listener volume do not belong to this scene's objects, so they are
// put back by hand; after Pause they could otherwise carry a stopped clock, a raised flag and
// silence into the reloaded scene.
void GameUI::Restart() {
  Time::SetTimeScale(1);
  GlobalConstant::isPause = false;
  hud::SetShown(panels.LoadingBar, true);
  SceneManager::ReloadActiveScene();
  AudioListener::SetVolume(1);
}

void GameUI::Pause() {
  // Online, the game keeps running behind the pause panel.
  if (Application::internetReachability() == NetworkReachability::NotReachable) Time::SetTimeScale(0);
  GlobalConstant::isPause = true;
  hud::SetShown(panels.mainPannel, false);
  hud::SetShown(panels.pausePannel, true);
  Data::Instance().SetAmmo(GlobalConstant::ammoCount);
  // Mutes the whole game, also when it is online and time still runs behind the panel. Resume,
  // Restart and Next set the volume back to 1.
  AudioListener::SetVolume(0);
}

void GameUI::Resume() {
  Time::SetTimeScale(1);
  GlobalConstant::isPause = false;
  hud::SetShown(panels.pausePannel, false);
  hud::SetShown(panels.mainPannel, true);
  AudioListener::SetVolume(1);
}

void GameUI::MainMenu() {
  Time::SetTimeScale(1);
  GlobalConstant::isPause = false;
  Data::Instance().SetAmmo(GlobalConstant::ammoCount);
  hud::SetShown(panels.pausePannel, false);
  hud::SetShown(panels.LoadingBar, true);
  // LoadMainmenu is looked up by its name, so renaming the method means changing this string too.
  // The loading bar stays up during the delay.
  Invoke("LoadMainmenu", 5);
}

// Unlike OpenPanel, this leaves the time scale and the pause flag as they are.
void GameUI::GunShop() {
  hud::SetShown(panels.GunShopPannel, true);
  hud::SetShown(panels.mainPannel, false);
  // Store::GunsResetPostion: the gun shop's behaviour does not exist yet.
}

void GameUI::CancelAmmoOut() {
  hud::SetShown(panels.AmmoOutPannel, false);
  Time::SetTimeScale(1);
  GlobalConstant::isPause = false;
}

void GameUI::WatchVideo() {
  GlobalConstant::watchVideo = AdRewards::kAmmoVideo;
  // This video is for ammunition: an item video's flag left over from the store would send its reward to
  // a store that is no longer there.
  GlobalConstant::isStoreWatch = false;
  // Comes last because HandleShowResult reads isStoreWatch when the result arrives; a flag set
  // after this call could be too late.
  ShowRewardedAd();
}

void GameUI::ChangeMusic() {
  if (SoundManger* sound = soundManager.Get()) sound->MusicChange();
}

void GameUI::ChangeMusicOff() {
  if (SoundManger* sound = soundManager.Get()) sound->MusicOff();
}

void GameUI::CloseTutorial() {
  Data::Instance().SetToutial(1);
  hud::SetShown(toturailImg, false);
}

void GameUI::Help() {
  hud::SetShown(panels.helpPannel, true);
  hud::SetShown(panels.mainPannel, false);
  GlobalConstant::isPause = true;  // time runs on behind the help
}

void GameUI::GotIt() {
  hud::SetShown(panels.helpPannel, false);
  hud::SetShown(panels.mainPannel, true);
  GlobalConstant::isPause = false;
}

void GameUI::OpenStore() { OpenPanel(panels.gameplayStore, true); }

// ClosePanel restores time, flag and HUD first; then the main camera is switched on and the
// store's model display off, and the hero's clothes are refreshed if updateCharacter is set.
void GameUI::CloseStore() {
  ClosePanel(panels.gameplayStore);
  hud::SetShown(panels.mainCamera, true);
  hud::SetShown(panels.shopModelOn, false);
  if (CharaterUpgradeController* outfit = updateCharacter.Get()) outfit->UpdateCloth();
}

void GameUI::OpenAchievements() { OpenPanel(panels.AchivementPannel, true); }

void GameUI::CloseAchievements() { ClosePanel(panels.AchivementPannel); }

// In a mode other than chase, shooting or stunt no scene is loaded: the call just clears the
// pause, restores the volume and clicks.
void GameUI::Next() {
  Time::SetTimeScale(1);
  GlobalConstant::isPause = false;
  const int mode = GlobalConstant::Mode;
  if (mode == kModeChase || mode == kModeShooting || mode == kModeStunt) {
    // The last branch can stand for stunt without a test, because the condition above lets only
    // three modes in.
    const int last = mode == kModeChase      ? LevelSelection::totalChaseLevel
                     : mode == kModeShooting ? LevelSelection::totalShootingLevel
                                             : LevelSelection::totalStuntLevel;
    // last is itself a playable level. With last at 10, level 9 becomes 10 and the scene reloads,
    // while level 10 loads the menu.
    if (GlobalConstant::currentLevel < last) {
      // Raised before the reload, since the static value is what carries the new level into the
      // fresh scene.
      GlobalConstant::currentLevel += 1;
      SceneManager::ReloadActiveScene();
    } else {
      SceneManager::LoadScene("Menu");
    }
  }
  AudioListener::SetVolume(1);
  ClickSound();
}

// The handler is a static member, so no live GameUI is needed when the ad reports back.
void GameUI::ShowRewardedAd() { AdRewards::ShowRewardedAd(&GameUI::HandleShowResult); }

// Any result but Finished ends here without a reward. The flag is read now, not when the ad was
// started, so it must stay unchanged while the ad plays.
void GameUI::HandleShowResult(ShowResult result) {
  if (result != ShowResult::Finished) return;
  if (GlobalConstant::isStoreWatch) {
    AdRewards::StoreRewardedAdWathced();
  } else {
    AdRewards::RewardedAdWatched();
  }
}

}  // namespace tc
