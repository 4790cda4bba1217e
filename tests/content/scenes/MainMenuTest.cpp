/*
 * Drives the main menu through button clicks, keys and a gamepad and checks what is shown, stored,
 * applied and loaded. A table of cases covers the dispatcher, each row opening the menu afresh;
 * further tests cover layout, quality, coins, the store, the level screens and focus. The menu
 * reads the save when it opens, so stored coins and unlocks are set before that, while changes to
 * the in-memory money take effect a frame later. Screens are looked up by path and scenes by name,
 * so renaming either in the content breaks these tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Data.h"
#include "game/core/GameModes.h"
#include "game/core/GlobalConstant.h"
#include "game/ui/MenuLook.h"
#include "tests/content/scenes/MenuSceneFixture.h"

namespace tc::test {
namespace {

// Written by the handler that the dispatcher test installs in place of opening a browser, and
// cleared before each row, so an address left by one row cannot satisfy the next.
std::string gOpenedUrl;

// One press of the dispatcher: the clicks that lead to the button, then what its press must show, hide,
// write and load.
struct DispatchCase {
  // Pressed in this order on a freshly opened menu; each press must succeed or the test stops.
  std::vector<std::string> before;
  std::string button;
  // Paths below the menu canvas that must be visible, and in the next field those that must not
  // be. A widget whose state does not matter to the row is simply left out.
  std::vector<std::string> shown;
  std::vector<std::string> hidden;
  std::optional<int> mode;     // GlobalConstant::Mode afterwards
  std::optional<int> quality;  // stored and applied
  // A row that names another scene is finished once that scene is confirmed.
  std::string scene = "Menu";  // the active scene a few frames later
  std::optional<int> coins;    // stored balance afterwards (900 before)
  // Left empty, it demands that the press opened no address.
  std::string url;             // address opened
};

TEST_F(MenuSceneTest, EveryButtonOfTheDispatcherShowsHidesStoresAndLoadsWhatItNames) {
  // The rows fill the fields by position, so an empty pair of braces skips one: in the LowQuality
  // row it stands for the mode, and the 0 after it is the quality. A new field therefore belongs
  // at the end of the struct. The HighQuality row presses LowQuality first, since a fresh menu
  // already stands on high and the press would otherwise change nothing.
  const std::vector<DispatchCase> cases = {
      {{}, "btnPlay", {"ModeSelection"}, {"MainMenu", "SettingPannel", "AchivementPannel"}},
      {{}, "btnSetting", {"SettingPannel", "MainMenu"}, {"MainMenu/MenuStart", "AchivementPannel"}},
      {{"btnSetting"},
       "LowQuality",
       {"SettingPannel/Card/LowQuality/Tick"},
       {"SettingPannel/Card/MidQuality/Tick", "SettingPannel/Card/HighQuality/Tick"},
       {},
       0},
      {{"btnSetting"},
       "MidQuality",
       {"SettingPannel/Card/MidQuality/Tick"},
       {"SettingPannel/Card/LowQuality/Tick", "SettingPannel/Card/HighQuality/Tick"},
       {},
       1},
      {{"btnSetting", "LowQuality"},
       "HighQuality",
       {"SettingPannel/Card/HighQuality/Tick"},
       {"SettingPannel/Card/LowQuality/Tick"},
       {},
       2},
      {{"btnSetting"}, "btnBackSetting", {"MainMenu", "MainMenu/MenuStart"}, {"SettingPannel"}},
      {{"btnSetting"}, "btnLostData", {"LostDataPannel"}, {}},
      {{"btnSetting", "btnLostData"}, "btnNo", {}, {"LostDataPannel"}, {}, {}, "Menu", 900},
      // One press wipes the data, shows the selection screen and closes the question.
      {{"btnSetting", "btnLostData"},
       "btnYes",
       {"ModeSelection"},
       {"LostDataPannel", "MainMenu"},
       {},
       {},
       "Menu",
       0},
      {{"btnSetting"},
       "btnRateUs",
       {},
       {"SettingPannel"},
       {},
       {},
       "Menu",
       {},
       std::string(MainMenu::kRatePage)},
      {{"btnSetting"},
       "btnMore",
       {},
       {"SettingPannel"},
       {},
       {},
       "Menu",
       {},
       std::string(MainMenu::kMorePage)},
      {{}, "BtnAchivement", {"AchivementPannel"}, {"MainMenu", "SettingPannel"}},
      {{"BtnAchivement"}, "BtnAchivementBack", {"MainMenu"}, {"AchivementPannel"}},
      {{"btnPlay"}, "BtnChaseMode", {"ChaseLevels"}, {"ModeSelection", "MainMenu"}, kModeChase},
      {{"btnPlay"}, "BtnDriveMode", {"MegaRampScreen"}, {"ModeSelection"}, kModeMegaRamp},
      {{"btnPlay"}, "BtnShootMode", {"ShootLevels"}, {"ModeSelection"}, kModeShooting},
      {{"btnPlay"}, "BtnRaceMode", {"RaceLevels"}, {"ModeSelection"}, kModeRacing},
      {{"btnPlay"}, "BtnStuntMode", {"StuntLevels"}, {"ModeSelection"}, kModeStunt},
      // The fight mode only chooses: nothing loads.
      {{"btnPlay"}, "BtFightMode", {"FightLevels"}, {"ModeSelection"}, kModeFight},
      {{"btnPlay"}, "BtOpenWorldMode", {}, {}, kModeOpenWorld, {}, "Intro"},
      {{}, "PlayPrevious", {}, {}, kModeNone, {}, "Intro"},
      {{"btnPlay"}, "BtnbackMode", {"MainMenu"}, {"ModeSelection"}},
      {{}, "BtnStore", {"StorePannel"}, {"MainMenu"}},
  };
  Application::SetOpenUrlHandler([](std::string_view url) { gOpenedUrl = url; });
  for (const DispatchCase& c : cases) {
    SCOPED_TRACE(c.button);
    // The rows share one engine and one save, so the globals, the address and the balance are put
    // back before each. The balance has to be stored before the menu opens, because the menu
    // copies it then.
    GlobalConstant::RestoreInitialValues();
    gOpenedUrl.clear();
    Data::Instance().SetCoins(900);
    OpenMenu();
    for (const std::string& name : c.before) ASSERT_TRUE(Click(name)) << name;
    ASSERT_TRUE(Click(c.button));
    Frames(3);
    EXPECT_EQ(Active(), c.scene);
    // The widgets looked up below went away with the menu scene.
    if (c.scene != "Menu") continue;
    for (const std::string& path : c.shown) EXPECT_TRUE(Shown(path)) << path << " shown";
    for (const std::string& path : c.hidden) EXPECT_FALSE(Shown(path)) << path << " hidden";
    if (c.mode) {
      EXPECT_EQ(GlobalConstant::Mode, *c.mode);
    }
    if (c.quality) {
      EXPECT_EQ(Data::Instance().GetQuailty(), *c.quality);
      EXPECT_EQ(QualitySettings::qualityLevel(), *c.quality);
    }
    if (c.coins) {
      EXPECT_EQ(Data::Instance().GetCoins(), *c.coins);
    }
    EXPECT_EQ(gOpenedUrl, c.url);
  }
  // The handler would otherwise stay installed for tests that run later.
  Application::SetOpenUrlHandler(nullptr);
}

TEST_F(MenuSceneTest, ExitQuitsTheGame) {
  OpenMenu();
  ASSERT_TRUE(Click("btnSetting"));
  ASSERT_TRUE(Click("btnExit"));
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(MenuSceneTest, EveryButtonOfEveryScreenIsAFingerWideAndInsideTheSafeArea) {
  // Screen size and insets are set before the menu opens, so its first layout already uses them.
  InputSystem::Get().input().SetScreenSize(1280, 720);
  UiSystem::Get().SetSafeAreaInsets({40, 0, 40, 0});  // a notch on each side, landscape
  OpenMenu();
  GameObject* canvas = GameObject::Find("MenuCanvas");
  const UiRect safe = canvas->GetComponent<Canvas>()->rootRect();
  int checked = 0;
  for (int i = 0; i < canvas->transform()->childCount(); ++i) {
    GameObject* screen = canvas->transform()->GetChild(i)->gameObject();
    const bool was = screen->activeSelf();
    // A hidden screen is switched on and given a frame to lay itself out before its buttons are
    // measured; its former state is put back afterwards, so the screens are measured one at a
    // time.
    screen->SetActive(true);
    Frames(1);
    for (Button* b : screen->GetComponentsInChildren<Button>()) {
      const UiRect r = b->rectTransform()->canvasBounds();
      SCOPED_TRACE(screen->name() + "/" + b->gameObject()->name());
      // The shorter side counts, turned from canvas units into screen units: a button of 200 by 60
      // at a scale of 0.5 measures 30.
      EXPECT_GE(std::min(r.width, r.height) * canvas->GetComponent<Canvas>()->scaleFactor(),
                look::kMinTouchTarget);
      ++checked;
      // Such a button is still counted and held to the minimum size, but its place depends on the
      // scroll position, so the bounds checks do not apply.
      if (b->GetComponentInParent<ScrollRect>()) continue;  // scrolled into view, clipped to its list
      EXPECT_GE(r.xMin(), safe.xMin());
      EXPECT_LE(r.xMax(), safe.xMax());
      EXPECT_GE(r.yMin(), safe.yMin());
      EXPECT_LE(r.yMax(), safe.yMax());
    }
    screen->SetActive(was);
  }
  // Without a lower limit the test would pass if the search found no buttons at all.
  EXPECT_GT(checked, 40) << "every screen's buttons, the store's included";
}

TEST_F(MenuSceneTest, AFreshStartEndsOnHighQualityWhateverWasStored) {
  // The stored value and the applied level are both set to the starting case, so the checks show
  // that opening the menu overwrites the two of them.
  for (int stored : {0, 1, 2}) {
    SCOPED_TRACE(stored);
    Data::Instance().SetQuailty(stored);
    QualitySettings::SetQualityLevel(stored);
    OpenMenu();
    EXPECT_EQ(QualitySettings::qualityLevel(), 2);
    EXPECT_EQ(Data::Instance().GetQuailty(), 2);
    EXPECT_TRUE(Widget("SettingPannel/Card/HighQuality/Tick")->activeSelf());
    EXPECT_FALSE(Widget("SettingPannel/Card/LowQuality/Tick")->activeSelf());
    EXPECT_FALSE(Widget("SettingPannel/Card/MidQuality/Tick")->activeSelf());
  }
}

TEST_F(MenuSceneTest, CoinsRaisedInMemoryAreStoredAndShownTheNextFrame) {
  Data::Instance().SetCoins(250);
  OpenMenu();
  EXPECT_EQ(GlobalConstant::money, 250) << "the menu copies the stored balance";
  EXPECT_EQ(Widget("MainMenu/CoinsCard/Coins")->GetComponent<Text>()->text, "250");
  // Only the in-memory amount is raised; the menu's next frame carries it to the save and to the
  // label, 250 + 100 = 350.
  GlobalConstant::money += 100;
  Frames(1);
  EXPECT_EQ(Data::Instance().GetCoins(), 350);
  EXPECT_EQ(Widget("MainMenu/CoinsCard/Coins")->GetComponent<Text>()->text, "350");
}

TEST_F(MenuSceneTest, CoinsEarnedAfterAResetStartFromTheWipedBalance) {
  Data::Instance().SetCoins(900);
  OpenMenu();
  ASSERT_TRUE(Click("btnSetting"));
  ASSERT_TRUE(Click("btnLostData"));
  ASSERT_TRUE(Click("btnYes"));
  EXPECT_EQ(Data::Instance().GetCoins(), 0);
  // The reset has to clear the in-memory money together with the save. Were it still 900, this
  // reward would bring 950 into the store instead of 50.
  GlobalConstant::money += 50;  // a reward paid while the menu runs
  Frames(1);
  EXPECT_EQ(Data::Instance().GetCoins(), 50) << "not the 900 the reset wiped";
}

// The store is left twice, from two different screens, because a back button that led to the main
// menu in both cases would pass the first round.
TEST_F(MenuSceneTest, LeavingTheStoreReturnsToTheScreenItWasOpenedFrom) {
  OpenMenu();
  ASSERT_TRUE(Click("BtnStore"));
  ASSERT_TRUE(Click("BtnStoreback"));
  EXPECT_TRUE(Shown("MainMenu"));
  EXPECT_FALSE(Menu()->storePannel->activeSelf());

  ASSERT_TRUE(Click("btnPlay"));
  ASSERT_TRUE(Click("BtnStore")) << "the mode screen's own store button";
  EXPECT_TRUE(Menu()->storePannel->activeSelf());
  ASSERT_TRUE(Click("BtnStoreback"));
  EXPECT_FALSE(Menu()->storePannel->activeSelf());
  EXPECT_FALSE(Shown("MainMenu"));
  EXPECT_TRUE(Shown("ModeSelection")) << "the mode screen shows again below";
}

// One level screen: the mode button that leads to it, its name below the canvas, and how many
// pairs of level button and lock it has, numbered from 0.
struct LevelScreenCase {
  const char* modeButton;
  const char* screen;
  int levels;
};

// Tests pick rows by index, 0 for chase, 3 for fight and 4 for stunt, so new rows go at the end.
// The mega ramp is absent because its screen offers vehicles instead of levels.
const LevelScreenCase kLevelScreens[] = {
    {"BtnChaseMode", "ChaseLevels", 3}, {"BtnShootMode", "ShootLevels", 3}, {"BtnRaceMode", "RaceLevels", 1},
    {"BtFightMode", "FightLevels", 3},  {"BtnStuntMode", "StuntLevels", 3},
};

class MenuLevelsTest : public MenuSceneTest {
 public:
  // Opens the menu anew and walks to the level screen, so unlocks must be stored before the call.
  // The steps use EXPECT because ASSERT cannot be used in a function that returns a value.
  std::vector<bool> Open(const LevelScreenCase& c) {
    OpenMenu();
    EXPECT_TRUE(Click("btnPlay"));
    EXPECT_TRUE(Click(c.modeButton));
    EXPECT_TRUE(Shown(c.screen));
    // Open: the level button shown and its lock hidden.
    std::vector<bool> open;
    for (int i = 0; i < c.levels; ++i) {
      GameObject* button = Widget(std::string(c.screen) + "/Level" + std::to_string(i));
      GameObject* lock = Widget(std::string(c.screen) + "/Lock" + std::to_string(i));
      // A missing button or lock counts as not open, so a wrong name shows up as a difference from
      // the expected list and not as a crash.
      open.push_back(button && lock && button->activeSelf() && !lock->activeSelf());
    }
    return open;
  }
};

TEST_F(MenuLevelsTest, AFreshInstallationOpensLevelZeroOfEveryScreenAndLocksTheRest) {
  for (const LevelScreenCase& c : kLevelScreens) {
    SCOPED_TRACE(c.screen);
    std::vector<bool> expected(static_cast<size_t>(c.levels), false);
    expected[0] = true;
    EXPECT_EQ(Open(c), expected);
  }
}

TEST_F(MenuLevelsTest, AChaseWinOpensTheNextLevelAndAnUnlockPastTheLastOpensAll) {
  // The stored value is the highest open level, not a count: 1 opens levels 0 and 1 of the three.
  // The 9 used for stunt lies past the last index, 2, and must simply open them all.
  Data::Instance().SetUnlockLevelModeChase(1);
  EXPECT_EQ(Open(kLevelScreens[0]), (std::vector<bool>{true, true, false}));
  Data::Instance().SetUnlockLevelModeStunt(9);
  EXPECT_EQ(Open(kLevelScreens[4]), (std::vector<bool>{true, true, true}));
}

TEST_F(MenuLevelsTest, ALevelButtonStartsItsLevelThroughTheLoadingScene) {
  // Level 2 starts locked on a fresh save, so it is unlocked before the screen opens.
  Data::Instance().SetUnlockLevelModeChase(2);
  Open(kLevelScreens[0]);
  ASSERT_TRUE(Click("Level2"));
  EXPECT_EQ(GlobalConstant::currentLevel, 2);
  EXPECT_EQ(GlobalConstant::Mode, kModeChase);
  EXPECT_EQ(Active(), "LoadingScene");
  EXPECT_GT(FramesUntil("Chasing", 180), 0);
}

TEST_F(MenuLevelsTest, TheFightModeReachesTheOpenWorldInsteadOfStayingOnTheLoadingScreen) {
  Open(kLevelScreens[3]);
  ASSERT_TRUE(Click("Level0"));
  EXPECT_EQ(Active(), "LoadingScene");
  EXPECT_GT(FramesUntil("OpenWorld", 180), 0);
}

TEST_F(MenuLevelsTest, TheMegaRampRidesSetTheVehicleTypeAndBackReturnsToTheModes) {
  OpenMenu();
  ASSERT_TRUE(Click("btnPlay"));
  ASSERT_TRUE(Click("BtnDriveMode"));
  // Back is tried first, because choosing a ride leaves the menu for the loading scene.
  ASSERT_TRUE(Click("BtnBack"));
  EXPECT_TRUE(Shown("ModeSelection"));
  EXPECT_FALSE(Shown("MegaRampScreen"));
  ASSERT_TRUE(Click("BtnDriveMode"));
  ASSERT_TRUE(Click("FunnyVehicle"));
  EXPECT_EQ(GlobalConstant::vehicleType, 2);
  EXPECT_EQ(Active(), "LoadingScene");
}

TEST_F(MenuSceneTest, TheKeyboardMovesTheFocusConfirmsAndGoesBack) {
  OpenMenu();
  // The second press moves to the control below and Up returns to the topmost, so Return lands on
  // PLAY.
  Press(KeyCode::Down);  // the first press shows the focus on the topmost control
  Press(KeyCode::Down);
  Press(KeyCode::Up);
  Press(KeyCode::Return);
  EXPECT_TRUE(Shown("ModeSelection")) << "PLAY was focused and pressed";
  Press(KeyCode::Escape);
  EXPECT_TRUE(Shown("MainMenu")) << "back from the mode screen";
  EXPECT_FALSE(Shown("ModeSelection"));
  // Focus is still on PLAY after coming back, so no press is spent on showing it: four presses
  // reach the fifth control. On a fresh menu the first press only shows the focus, and the same
  // four stop at ACHIEVEMENTS, as the gamepad test does.
  Press(KeyCode::Down);
  Press(KeyCode::Down);
  Press(KeyCode::Down);
  Press(KeyCode::Down);
  Press(KeyCode::Space);
  EXPECT_TRUE(Shown("SettingPannel")) << "four down from PLAY is SETTINGS";
  EXPECT_FALSE(Shown("FocusRing")) << "the focused button went away with its screen";
  Press(KeyCode::Down);
  EXPECT_TRUE(Shown("FocusRing")) << "the settings card holds the focus now";
  Press(KeyCode::Escape);
  EXPECT_FALSE(Shown("SettingPannel"));
}

TEST_F(MenuSceneTest, TheGamepadsDpadMovesTheFocusItsBottomButtonConfirmsAndItsRightButtonGoesBack) {
  OpenMenu();
  PressPad(GamepadButton::DpadDown);  // shows the focus on PLAY
  PressPad(GamepadButton::DpadDown);  // FREE ROAM
  PressPad(GamepadButton::DpadDown);  // STORE
  PressPad(GamepadButton::DpadDown);  // ACHIEVEMENTS
  // The panel that opens proves where the focus stood, since the test never reads the focus
  // itself.
  PressPad(GamepadButton::South);
  EXPECT_TRUE(Shown("AchivementPannel"));
  PressPad(GamepadButton::East);
  EXPECT_FALSE(Shown("AchivementPannel"));
  EXPECT_TRUE(Shown("MainMenu"));
}

}  // namespace
}  // namespace tc::test
