/*
 * Runs the main menu: BtnClick finds a button's name in a table and calls its handler, which swaps
 * panels, sets the screen flags, or writes the chosen mode into GlobalConstant. The level handlers
 * then load the loading scene, and the static values carry the choice across. The screen flags
 * also tell StoreBack which panels to show when the store closes. Start takes the balance and the
 * quality level from Data; from then on Update watches the shared balance and saves each change it
 * sees.
 */
#include "game/ui/MainMenu.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Data.h"
#include "game/core/GameModes.h"
#include "game/core/GlobalConstant.h"
#include "game/core/SoundManger.h"
#include "game/ui/HudShow.h"

namespace tc {
namespace {

constexpr int kIntroBuildIndex = 2;  // the intro, which leads on to the open world
constexpr const char* kLoadingSceneName = "LoadingScene";

}  // namespace

struct MainMenu::ButtonRow {
  std::string_view name;
  void (MainMenu::*run)();
};

// Names are matched exactly, and their prefixes differ (btnPlay, BtnHome, BtFightMode), so a
// button's name must be copied letter for letter.
const std::vector<MainMenu::ButtonRow>& MainMenu::ButtonRows() {
  static const std::vector<ButtonRow> rows = {
      {"btnPlay", &MainMenu::Play},
      {"btnSetting", &MainMenu::Setting},
      {"LowQuality", &MainMenu::LowQuality},
      {"MidQuality", &MainMenu::MidQuality},
      {"HighQuality", &MainMenu::HighQuality},
      {"PlayPrevious", &MainMenu::PlayPrevious},
      {"btnYes", &MainMenu::LostDataYes},
      {"btnNo", &MainMenu::LostDataNo},
      {"btnLostData", &MainMenu::LostDataAsk},
      {"btnBackSetting", &MainMenu::BackSetting},
      {"btnRateUs", &MainMenu::RateUs},
      {"btnMore", &MainMenu::More},
      {"btnExit", &MainMenu::Exit},
      {"BtnAchivement", &MainMenu::Achivement},
      {"BtnAchivementBack", &MainMenu::AchivementBack},
      {"BtnChaseMode", &MainMenu::ChaseMode},
      {"BtnDriveMode", &MainMenu::DriveMode},
      {"BtnShootMode", &MainMenu::ShootMode},
      {"BtnRaceMode", &MainMenu::RaceMode},
      {"BtnStuntMode", &MainMenu::StuntModeScreen},
      {"BtFightMode", &MainMenu::FightMode},
      {"BtOpenWorldMode", &MainMenu::OpenWorldScreen},
      {"BtnHome", &MainMenu::Home},
      {"BtnbackMode", &MainMenu::BackMode},
      {"BtnStore", &MainMenu::Store},
      {"BtnStoreback", &MainMenu::StoreBack},
  };
  return rows;
}

// Returns a pointer into the static table, valid for the life of the process, or null for a name
// without a row.
const MainMenu::ButtonRow* MainMenu::FindButton(std::string_view name) {
  const std::vector<ButtonRow>& rows = ButtonRows();
  auto row = std::find_if(rows.begin(), rows.end(), [&](const ButtonRow& r) { return r.name == name; });
  return row == rows.end() ? nullptr : &*row;
}

const std::vector<std::string_view>& MainMenu::ButtonNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> all;
    for (const ButtonRow& row : ButtonRows()) all.push_back(row.name);
    return all;
  }();
  return names;
}

bool MainMenu::HandlesButton(std::string_view name) { return FindButton(name) != nullptr; }

// A name without a row is ignored.
void MainMenu::BtnClick(const std::string& name) {
  if (const ButtonRow* row = FindButton(name)) (this->*(row->run))();
}

void MainMenu::OnEnable() {
  hud::SetShown(Envo, true);
  ShowCoins();
}

void MainMenu::Start() {
  SetScreen(MenuScreen::MainMenu);
  ShowCoins();
  GlobalConstant::money = Data::Instance().GetCoins();
  // Starting equal to the shared balance keeps the first Update from taking the loaded coins for a
  // change and saving them again.
  tempMoney = GlobalConstant::money;
  qualityLevel = Data::Instance().GetQuailty();
  QualitySettings::SetQualityLevel(qualityLevel, true);
  UnCheckAllBox();
  // A stored level without a matching box, negative or past the end, leaves all boxes unticked at
  // this point instead of indexing outside the list.
  if (qualityLevel >= 0 && qualityLevel < static_cast<int>(checkBoxImage.size())) {
    hud::SetShown(checkBoxImage[static_cast<size_t>(qualityLevel)], true);
  }
  if (SoundManger* sound = SoundManger::Instance()) sound->MainMenuSound();
  Screen::SetNeverSleep(true);
  BtnClick("HighQuality");
}

void MainMenu::Update() {
  // Other code changes GlobalConstant::money directly, and this comparison is how the menu
  // notices. Going from 500 to 700 updates tempMoney, the text and the saved coins once; the next
  // frame finds them equal.
  if (GlobalConstant::money != tempMoney) {
    tempMoney = GlobalConstant::money;
    hud::Show(moneyText, std::to_string(tempMoney));
    Data::Instance().SetCoins(tempMoney);
  }
  // Reads the saved coins, so it has to come after SetCoins to show the new balance in the same
  // frame.
  ShowCoins();
  // The slider is applied every frame, so while one is set, a volume set elsewhere lasts only
  // until the next Update.
  if (soundBar) AudioListener::SetVolume(soundBar->value());
}

void MainMenu::ShowCoins() { hud::Show(moneyText, std::to_string(Data::Instance().GetCoins())); }

void MainMenu::Click() {
  if (SoundManger* sound = SoundManger::Instance()) sound->BtnClickSound();
}

void MainMenu::ModeClick() {
  if (SoundManger* sound = SoundManger::Instance()) sound->BtnModeClickSound();
}

// All seven flags are recomputed from one argument, so no more than one is true afterwards. No
// panel is shown or hidden here; handlers do that themselves.
void MainMenu::SetScreen(MenuScreen screen) {
  ismainMenu = screen == MenuScreen::MainMenu;
  isModeSelection = screen == MenuScreen::ModeSelection;
  isChaseMode = screen == MenuScreen::Chase;
  isShootingMode = screen == MenuScreen::Shooting;
  isMegaRamp = screen == MenuScreen::MegaRamp;
  isRacing = screen == MenuScreen::Racing;
  isStunt = screen == MenuScreen::Stunt;
}

void MainMenu::UnCheckAllBox() {
  for (const Ref<GameObject>& box : checkBoxImage) hud::SetShown(box, false);
}

// level is used directly as an index, so it must have a box in checkBoxImage. Clearing all boxes
// first leaves just the chosen one ticked, and the level is both applied and stored.
void MainMenu::SetQuality(int level) {
  UnCheckAllBox();
  hud::SetShown(checkBoxImage[static_cast<size_t>(level)], true);
  qualityLevel = level;
  QualitySettings::SetQualityLevel(level, true);
  Data::Instance().SetQuailty(level);
  Click();
}

// Hiding the main menu panel goes with the switch to ModeSelection; StoreBack relies on that flag
// to keep the panel hidden.
void MainMenu::Play() {
  hud::SetShown(achivement, false);
  hud::SetShown(settingPannel, false);
  hud::SetShown(mainMenu, false);
  SetScreen(MenuScreen::ModeSelection);
  ModeClick();
}

// Only menuStart is hidden, not mainMenu; BackSetting turns both on again.
void MainMenu::Setting() {
  hud::SetShown(achivement, false);
  hud::SetShown(menuStart, false);
  hud::SetShown(settingPannel, true);
  ModeClick();
}

// Mode is not written, so the intro starts with whatever mode was last set.
void MainMenu::PlayPrevious() {
  SceneManager::LoadScene(kIntroBuildIndex);
  Click();
}

void MainMenu::LostDataYes() {
  Data::Instance().DeleteData();
  hud::SetShown(selectionPannel, true);
  hud::SetShown(mainMenu, false);
  // The store's camera reset would go here; it has nothing to put back.
  LostDataNo();
}

void MainMenu::LostDataNo() {
  hud::SetShown(lostDataPannel, false);
  Click();
}

void MainMenu::LostDataAsk() {
  hud::SetShown(lostDataPannel, true);
  Click();
}

void MainMenu::BackSetting() {
  hud::SetShown(achivement, false);
  hud::SetShown(settingPannel, false);
  hud::SetShown(mainMenu, true);
  hud::SetShown(menuStart, true);
  ModeClick();
}

void MainMenu::RateUs() {
  hud::SetShown(achivement, false);
  hud::SetShown(settingPannel, false);
  Application::OpenURL(kRatePage);
}

void MainMenu::More() {
  hud::SetShown(settingPannel, false);
  Application::OpenURL(kMorePage);
  Click();
}

void MainMenu::Exit() {
  hud::SetShown(achivement, false);
  hud::SetShown(settingPannel, false);
  Application::Quit();
  Click();
}

void MainMenu::Achivement() {
  hud::SetShown(settingPannel, false);
  hud::SetShown(achivement, true);
  hud::SetShown(mainMenu, false);
  Click();
}

void MainMenu::AchivementBack() {
  hud::SetShown(achivement, false);
  hud::SetShown(mainMenu, true);
  hud::SetShown(menuStart, true);
  Click();
}

// Picks the mode but loads nothing. LevelBtnClick writes only the level, so it depends on the mode
// set here or in ShootMode.
void MainMenu::ChaseMode() {
  SetScreen(MenuScreen::Chase);
  GlobalConstant::Mode = kModeChase;
  ModeClick();
}

// The matching choice is made in MegaRampBtnClick, which stores a vehicle instead of a level.
void MainMenu::DriveMode() {
  SetScreen(MenuScreen::MegaRamp);
  GlobalConstant::Mode = kModeMegaRamp;
  ModeClick();
}

void MainMenu::ShootMode() {
  SetScreen(MenuScreen::Shooting);
  GlobalConstant::Mode = kModeShooting;
  ModeClick();
}

void MainMenu::RaceMode() {
  SetScreen(MenuScreen::Racing);
  GlobalConstant::Mode = kModeRacing;
  ModeClick();
}

void MainMenu::StuntModeScreen() {
  SetScreen(MenuScreen::Stunt);
  GlobalConstant::Mode = kModeStunt;
  ModeClick();
}

void MainMenu::FightMode() {
  GlobalConstant::Mode = kModeFight;
  ModeClick();
}

// Has no screen of its own: it goes straight to the intro, with the mode written before the load
// so that the next scene can read it.
void MainMenu::OpenWorldScreen() {
  GlobalConstant::Mode = kModeOpenWorld;
  SceneManager::LoadScene(kIntroBuildIndex);
  ModeClick();
}

// Closes the store and returns to mode selection; the main menu panel is left as it stands.
void MainMenu::Home() {
  hud::SetShown(storePannel, false);
  SetScreen(MenuScreen::ModeSelection);
  Click();
}

void MainMenu::BackMode() {
  hud::SetShown(mainMenu, true);
  hud::SetShown(storePannel, false);
  // The stunt flag is left as it was: leaving the store afterwards changes no panel.
  ismainMenu = true;
  // Written out rather than done with SetScreen, which would clear isStunt as well.
  isModeSelection = isChaseMode = isShootingMode = isMegaRamp = isRacing = false;
  Click();
}

// The screen flags stay untouched, because StoreBack needs them to know where the store was opened
// from.
void MainMenu::Store() {
  hud::SetShown(mainMenu, false);
  hud::SetShown(storePannel, true);
  // The store's own screens open with it: selection->Open();
  Click();
}

void MainMenu::StoreBack() {
  // Tested first, so it decides even when isStunt is still set beside it after BackMode.
  if (ismainMenu) {
    hud::SetShown(mainMenu, true);
    hud::SetShown(storePannel, false);
  } else if (isModeSelection || isChaseMode || isShootingMode || isMegaRamp || isRacing) {
    hud::SetShown(mainMenu, false);
    hud::SetShown(storePannel, false);
  }
  Click();
}

// The level is stored before the load, since the static value is what the next scene can read; the
// mode must have been chosen already.
void MainMenu::LevelBtnClick(int level) {
  GlobalConstant::currentLevel = level;
  SceneManager::LoadScene(kLoadingSceneName);
}

// The number is a vehicle type here, and currentLevel keeps its old value.
void MainMenu::MegaRampBtnClick(int level) {
  GlobalConstant::vehicleType = level;
  SceneManager::LoadScene(kLoadingSceneName);
}

// Sets the mode itself, so it works whether or not RaceMode ran before it; OpenWorldMode does the
// same for its mode.
void MainMenu::RaceingMode() {
  GlobalConstant::Mode = kModeRacing;
  SceneManager::LoadScene(kLoadingSceneName);
}

void MainMenu::OpenWorldMode() {
  GlobalConstant::Mode = kModeOpenWorld;
  SceneManager::LoadScene(kLoadingSceneName);
}

// Writes both level and mode, so unlike LevelBtnClick it does not depend on an earlier mode
// choice.
void MainMenu::StuntMode(int level) {
  GlobalConstant::currentLevel = level;
  GlobalConstant::Mode = kModeStunt;
  SceneManager::LoadScene(kLoadingSceneName);
}

void MainMenu::Yes() { Application::Quit(); }

}  // namespace tc
