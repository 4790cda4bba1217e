#pragma once
// The menu scene's controller. It shows the coin balance and keeps the in-memory coins
// (GlobalConstant::money) and the stored balance in step, applies the graphics quality and the master
// volume, and answers every menu button through BtnClick(name); the level buttons of the mode screens call
// the small level entry points, which write the choice into the shared game state and load the loading
// scene.
//
// The screen flags say where the player is, so that leaving the store returns to the screen below it.
// Every start of the menu ends on high quality, stored and ticked, whatever was stored before: a player's
// lower choice lasts for the run in which it was made.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class GameObject;
class ObjectSelection;
class Slider;
class SoundManger;
class Text;
class UiImage;

class MainMenu : public Behaviour {
  TC_COMPONENT(MainMenu)

 public:
  Ref<GameObject> mainMenu;   // the main menu panel
  Ref<GameObject> menuStart;  // the start buttons group of the main menu
  Ref<GameObject> settingPannel;
  Ref<GameObject> storePannel;
  Ref<Slider> soundBar;             // master volume, 0..1
  Ref<GameObject> loadingScreen;    // held for the scene
  Ref<GameObject> selectionPannel;  // shown after the saved data is wiped
  Ref<GameObject> lostDataPannel;   // the confirmation before wiping the saved data
  Ref<SoundManger> soundManager;
  Ref<GameObject> Envo;                          // the menu's 3D backdrop
  int qualityLevel = 0;                          // 0 low, 1 medium, 2 high
  Ref<UiImage> loadingbar;                       // held for the scene
  Ref<ObjectSelection> selection;                // the store's item selection; optional
  Ref<Text> systemMemory;                        // held for the scene
  Ref<GameObject> achivement;                    // achievements panel
  Ref<Text> moneyText;                           // the coin balance
  int tempMoney = 0;                             // GlobalConstant::money as last shown
  std::array<Ref<GameObject>, 3> checkBoxImage;  // the quality buttons' ticks, by quality index

  bool ismainMenu = true;
  bool isModeSelection = false;
  bool isChaseMode = false;
  bool isShootingMode = false;
  bool isMegaRamp = false;
  bool isRacing = false;
  bool isStunt = false;

  // The page of this game in the platform's application store, and the maker's catalogue there.
  static constexpr std::string_view kRatePage = "market://details?id=com.titancity.game";
  static constexpr std::string_view kMorePage = "market://search?q=pub:Titan+City+Games";

  void OnEnable() override;
  void Start() override;
  void Update() override;

  void BtnClick(const std::string& name);
  void LevelBtnClick(int level);
  void MegaRampBtnClick(int level);
  void RaceingMode();
  void OpenWorldMode();
  void StuntMode(int level);
  void Yes();
  void UnCheckAllBox();

  // The names BtnClick answers, in the order of its table.
  static const std::vector<std::string_view>& ButtonNames();
  static bool HandlesButton(std::string_view name);

 private:
  struct ButtonRow;
  static const std::vector<ButtonRow>& ButtonRows();
  static const ButtonRow* FindButton(std::string_view name);

  enum class MenuScreen { MainMenu, ModeSelection, Chase, Shooting, MegaRamp, Racing, Stunt };
  void SetScreen(MenuScreen screen);
  void SetQuality(int level);
  void ShowCoins();
  void Click();
  void ModeClick();

  void Play();
  void Setting();
  void LowQuality() { SetQuality(0); }
  void MidQuality() { SetQuality(1); }
  void HighQuality() { SetQuality(2); }
  void PlayPrevious();
  void LostDataYes();
  void LostDataNo();
  void LostDataAsk();
  void BackSetting();
  void RateUs();
  void More();
  void Exit();
  void Achivement();
  void AchivementBack();
  void ChaseMode();
  void DriveMode();
  void ShootMode();
  void RaceMode();
  void StuntModeScreen();
  void FightMode();
  void OpenWorldScreen();
  void Home();
  void BackMode();
  void Store();
  void StoreBack();
};

}  // namespace tc
