/*
 * Starts a level with its HUD, then clicks buttons by name or changes the global game state, lets
 * frames or seconds pass, and checks panels, labels, time scale, sounds and saved data.
 * StartLevel() builds a new HUD, so loops call it once per row and `ui` means the latest one;
 * after a reload triggered by the HUD itself, GameUI::Instance has to be read instead.
 * GlobalConstant, LevelSelection and Data outlive a scene. A row therefore sets what the level
 * start should see before StartLevel(), and end-of-game flags are lowered before the next row.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiImage.h"
#include "game/core/Data.h"
#include "game/core/GameModes.h"
#include "game/core/GameTags.h"
#include "game/npc/AIContoller.h"
#include "game/npc/AIVehicle.h"
#include "game/player/CharaterUpgradeController.h"
#include "game/ui/GameUI.h"
#include "game/ui/MoneyCounterAdd.h"
#include "game/ui/RankSuffix.h"
#include "game/vehicles/VehicleCamera.h"
#include "kits/ads/RewardedVideoAds.h"
#include "tests/game/ui/HudFixture.h"

namespace tc::test {
namespace {

using GameUITest = HudFixture;
using PanelField = Ref<GameObject> GameUI::Panels::*;

// ---------------------------------------------------------------- the button dispatcher

struct DispatchCase {
  const char* name;
  std::optional<float> timeScale;  // after the click; unset: left alone
  std::optional<bool> pause;
  // Member pointers and not objects, because each row runs on a new HUD whose panels do not exist
  // yet when the table is built.
  std::vector<PanelField> shown;
  std::vector<PanelField> hidden;
  std::optional<float> volume;
  int clicks;  // clicks the dispatcher plays itself
};

TEST_F(GameUITest, EveryButtonNameDoesWhatItsRowSays) {
  using P = GameUI::Panels;
  // An unset field is still checked: the value seeded by the loop must survive the click. The last
  // row, an unknown name, uses this to show that nothing happens.
  const std::vector<DispatchCase> cases = {
      {"btnRestart", 1, false, {&P::LoadingBar}, {}, 1, 0},
      {"btnPause", 0, true, {&P::pausePannel}, {&P::mainPannel}, 0, 0},
      {"btnResume", 1, false, {&P::mainPannel}, {&P::pausePannel}, 1, 0},
      {"btnMainMenu", 1, false, {&P::LoadingBar}, {&P::pausePannel}, std::nullopt, 0},
      {"btnGunShop", std::nullopt, std::nullopt, {&P::GunShopPannel}, {&P::mainPannel}, std::nullopt, 0},
      {"btnCancel", 1, false, {}, {&P::AmmoOutPannel}, std::nullopt, 0},
      {"btnHelp", std::nullopt, true, {&P::helpPannel}, {&P::mainPannel}, std::nullopt, 0},
      {"btnGotIt", std::nullopt, false, {&P::mainPannel}, {&P::helpPannel}, std::nullopt, 0},
      {"btnInGamePannel", 0, true, {&P::gameplayStore}, {&P::mainPannel}, std::nullopt, 1},
      {"btnCloseStore",
       1,
       false,
       {&P::mainPannel, &P::mainCamera},
       {&P::gameplayStore, &P::shopModelOn},
       std::nullopt,
       1},
      {"btnAchivementBtn", 0, true, {&P::AchivementPannel}, {&P::mainPannel}, std::nullopt, 1},
      {"btnAchivementClose", 1, false, {&P::mainPannel}, {&P::AchivementPannel}, std::nullopt, 1},
      {"btnNext", 1, false, {}, {}, 1, 1},
      {"btnSomethingElse", std::nullopt, std::nullopt, {}, {}, std::nullopt, 0},
  };
  for (const DispatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartLevel();
    // Start every observed value away from what the row should leave behind.
    const float before = 0.5f;
    // The rows expect 0 or 1, so 0.5 tells a value that was written from one that was left alone.
    Time::SetTimeScale(before);
    AudioListener::SetVolume(before);
    // An expected flag is seeded with its opposite, so btnPause, which must end at true, starts
    // from false. Without an expectation the flag is seeded true and must still be true
    // afterwards.
    GlobalConstant::isPause = c.pause ? !*c.pause : true;
    for (PanelField f : c.shown) (ui->panels.*f)->SetActive(false);
    for (PanelField f : c.hidden) (ui->panels.*f)->SetActive(true);
    // Taken right before the click, so sounds that were already playing do not count as the
    // dispatcher's.
    const int voices = Voices();

    ui->btnClick(c.name);

    EXPECT_FLOAT_EQ(Time::timeScale(), c.timeScale.value_or(before));
    EXPECT_EQ(GlobalConstant::isPause, c.pause.value_or(true));
    for (PanelField f : c.shown) EXPECT_TRUE(Shown(ui->panels.*f)) << (ui->panels.*f)->name();
    for (PanelField f : c.hidden) EXPECT_FALSE(Shown(ui->panels.*f)) << (ui->panels.*f)->name();
    EXPECT_FLOAT_EQ(AudioListener::volume(), c.volume.value_or(before));
    EXPECT_EQ(Voices() - voices, c.clicks);
  }
}

// The block the store and achievement rows share: a panel in place of the main HUD, the pause flag, game
// time stopped only when asked, one click each way.
TEST_F(GameUITest, APanelOpensInPlaceOfTheMainHudAndClosesBackToIt) {
  StartLevel();
  // Both passes share one level, so the second also shows that closing leaves a state from which a
  // panel can be opened again.
  for (bool pauses : {false, true}) {
    SCOPED_TRACE(pauses);
    const int voices = Voices();
    ui->OpenPanel(ui->panels.helpPannel, pauses);
    EXPECT_TRUE(Shown(ui->panels.helpPannel));
    EXPECT_FALSE(Shown(ui->panels.mainPannel));
    EXPECT_TRUE(GlobalConstant::isPause);
    EXPECT_FLOAT_EQ(Time::timeScale(), pauses ? 0 : 1);
    EXPECT_EQ(Voices() - voices, 1);
    ui->ClosePanel(ui->panels.helpPannel);
    EXPECT_FALSE(Shown(ui->panels.helpPannel));
    EXPECT_TRUE(Shown(ui->panels.mainPannel));
    EXPECT_FALSE(GlobalConstant::isPause);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    // The difference is still measured from before the opening, so 2 means one click for each way.
    EXPECT_EQ(Voices() - voices, 2);
  }
}

TEST_F(GameUITest, PauseKeepsTimeRunningWhenOnlineAndStoresTheAmmo) {
  // This override is what changes the outcome: the btnPause row of the dispatcher table expects
  // time scale 0, while here the same button leaves it at 1.
  Application::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
  StartLevel();
  GlobalConstant::ammoCount = 13;
  ui->btnClick("btnPause");
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_TRUE(GlobalConstant::isPause);
  EXPECT_TRUE(Shown(ui->panels.pausePannel));
  // No frame runs between setting 13 and this check, so it is the button that stores the ammo and
  // not the HUD's update.
  EXPECT_EQ(Data::Instance().getAmmo(), 13);
}

TEST_F(GameUITest, MainMenuLeavesFiveSecondsLaterAndRestartReloads) {
  StartLevel();
  ui->btnClick("btnMainMenu");
  // 4.9 s and then 0.2 s more bracket the five-second wait from both sides.
  Seconds(4.9f);
  EXPECT_EQ(SceneName(), kLevel);
  Seconds(0.2f);
  EXPECT_EQ(SceneName(), "Menu");

  StartLevel();
  ui->panels.gameOver->SetActive(true);  // marks this copy of the level
  ui->btnClick("btnRestart");
  Frames(1);
  EXPECT_EQ(SceneName(), kLevel);
  // `ui` still refers to the HUD that the reload replaced, so the new one is reached through the
  // static instance, and only after checking that it is set.
  ASSERT_TRUE(GameUI::Instance);
  EXPECT_FALSE(Shown(GameUI::Instance->panels.gameOver)) << "a fresh HUD after the reload";
}

TEST_F(GameUITest, TutorialButtonHidesThePictureForGood) {
  StartLevel();
  EXPECT_TRUE(Shown(ui->toturailImg));
  ui->btnClick("btnToturail");
  EXPECT_FALSE(Shown(ui->toturailImg));
  // A new HUD comes with this start, so the picture can stay hidden only through something kept
  // outside the scene.
  StartLevel();
  EXPECT_FALSE(Shown(ui->toturailImg)) << "the next level starts without it";
}

struct NextCase {
  // A level below its mode's total leads to level + 1, as chase 2 of 5 leads to 3. At the total
  // the button leads to the menu and the number stays as it was.
  int mode;
  int level;
  int chaseTotal, shootTotal, stuntTotal;
  const char* scene;  // where the button leads, after the frame
  int levelAfter;
};

TEST_F(GameUITest, NextGoesToTheFollowingLevelOrBackToTheMenu) {
  // The racing and fight rows have totals of 9 at level 1, so a wrongly applied total would send
  // them on to level 2.
  const NextCase cases[] = {
      {kModeChase, 2, 5, 0, 0, kLevel, 3},  // chase, more levels
      {kModeChase, 5, 5, 0, 0, "Menu", 5},  // the last chase level
      {kModeChase, 0, 0, 0, 0, "Menu", 0},  // chase screen never shown: total 0
      {kModeShooting, 0, 0, 4, 0, kLevel, 1}, {kModeShooting, 4, 0, 4, 0, "Menu", 4},
      {kModeStunt, 1, 0, 0, 2, kLevel, 2},    {kModeStunt, 2, 0, 0, 2, "Menu", 2},
      {kModeRacing, 1, 9, 9, 9, kLevel, 1},  // racing only resumes time and sound
      {kModeFight, 1, 9, 9, 9, kLevel, 1},
  };
  for (const NextCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " level " << c.level);
    GlobalConstant::Mode = c.mode;
    GlobalConstant::currentLevel = c.level;
    LevelSelection::totalChaseLevel = c.chaseTotal;
    LevelSelection::totalShootingLevel = c.shootTotal;
    LevelSelection::totalStuntLevel = c.stuntTotal;
    StartLevel();
    ui->panels.gameOver->SetActive(true);  // marks this copy of the level
    // Starts from stopped time, so the 1 expected below has to come from the button.
    Time::SetTimeScale(0);
    ui->btnClick("btnNext");
    Frames(1);
    EXPECT_EQ(SceneName(), c.scene);
    EXPECT_EQ(GlobalConstant::currentLevel, c.levelAfter);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    // The marker panel survives only if the scene was not loaded again, which the scene's name
    // alone cannot tell.
    if (c.mode == kModeRacing || c.mode == kModeFight) {
      EXPECT_TRUE(Shown(GameUI::Instance->panels.gameOver)) << "no reload";
    }
  }
}

// ---------------------------------------------------------------- game over and success

TEST_F(GameUITest, GameOverWinsOverASuccessRaisedInTheSameFrame) {
  GlobalConstant::Mode = kModeChase;
  StartLevel();
  // A pedal still held when the game ends; it has to be back at 0 after a single frame.
  GameControl::accelFwd = 1;
  GlobalConstant::isGameOver = true;
  GlobalConstant::isGameSuccess = true;
  Frames(1);
  EXPECT_EQ(GameControl::accelFwd, 0);
  EXPECT_FALSE(Shown(ui->panels.playerControl));
  // Longer than the three-second delay of chase mode, so a success panel opened later than the
  // loss would be caught too.
  Seconds(4);
  EXPECT_TRUE(Shown(ui->panels.gameOver));
  EXPECT_FALSE(Shown(ui->panels.gameSuccess));
  EXPECT_FALSE(Shown(ui->panels.mainPannel));
  EXPECT_EQ(Data::Instance().GetUnlockLevelModeChase(), 0) << "a lost level unlocks nothing";
  EXPECT_EQ(manager->sourcePlaying->clip(), manager->S_GameOver);
}

TEST_F(GameUITest, GameOverPanelWaitsOneSecondWhenShootingAndThreeOtherwise) {
  for (auto [mode, delay] : {std::pair{kModeShooting, 1.0f}, {kModeChase, 3.0f}, {kModeOpenWorld, 3.0f}}) {
    SCOPED_TRACE(mode);
    GlobalConstant::Mode = mode;
    StartLevel();
    GlobalConstant::isGameOver = true;
    Frames(1);
    // Checked 0.1 s before the delay ends and again 0.1 s after it, so a panel that is early or
    // late by more than that fails.
    Seconds(delay - 0.1f);
    EXPECT_FALSE(Shown(ui->panels.gameOver));
    Seconds(0.2f);
    EXPECT_TRUE(Shown(ui->panels.gameOver));
    // The flag outlives the scene; left up, it would end the next row's level on its first frame.
    GlobalConstant::isGameOver = false;
  }
}

TEST_F(GameUITest, TheEndSequenceRunsOncePerScene) {
  StartLevel();
  GlobalConstant::isGameSuccess = true;
  Seconds(3.5f);
  EXPECT_TRUE(Shown(ui->panels.gameSuccess));
  // Hidden by hand so that a second run of the sequence would be visible, whichever of the two
  // panels it opened.
  ui->panels.gameSuccess->SetActive(false);
  GlobalConstant::isGameOver = true;  // a later loss changes nothing any more
  // 4 s exceeds the longest delay, three seconds, so a second sequence would have shown its panel
  // by now.
  Seconds(4);
  EXPECT_FALSE(Shown(ui->panels.gameOver));
  EXPECT_FALSE(Shown(ui->panels.gameSuccess));
}

TEST_F(GameUITest, RacingSuccessWritesTheFinalPosition) {
  GlobalConstant::Mode = kModeRacing;
  StartLevel();
  GlobalConstant::playerRank = 2;
  Frames(1);
  EXPECT_EQ(ui->RankText->text, "2nd");
  GlobalConstant::isWorngWay = true;
  Frames(1);
  EXPECT_TRUE(Shown(ui->panels.wrongWayPannel));
  // The flag goes down in the same frame in which success goes up, and the panel must be gone by
  // the end of that frame.
  GlobalConstant::isWorngWay = false;
  GlobalConstant::isGameSuccess = true;
  Frames(1);
  EXPECT_FALSE(ui->RankText->gameObject()->activeSelf());
  EXPECT_EQ(ui->panels.playerPosition->text, "2nd");
  EXPECT_FALSE(Shown(ui->panels.wrongWayPannel));
}

struct UnlockCase {
  int mode;
  int unlocked;  // before the win
  int level;     // the level won
  int expected;  // the mode's unlock after it
};

TEST_F(GameUITest, WinningTheHighestOpenLevelOpensTheNextOneOfThatModeOnly) {
  // Ties a mode to its own pair of accessors in Data, so one loop can set and check the unlocks of
  // all four modes.
  struct ModeKey {
    int mode;
    int (Data::*get)() const;
    void (Data::*set)(int);
  };
  const ModeKey keys[] = {{kModeChase, &Data::GetUnlockLevelModeChase, &Data::SetUnlockLevelModeChase},
                          {kModeShooting, &Data::GetUnlockLevelModeShoot, &Data::SetUnlockLevelModeShoot},
                          {kModeFight, &Data::GetUnlockLevelModeFight, &Data::SetUnlockLevelModeFight},
                          {kModeStunt, &Data::GetUnlockLevelModeStunt, &Data::SetUnlockLevelModeStunt}};
  // Winning level 2 with 2 unlocked opens 3; replaying level 1 leaves 2. The mega ramp, racing and
  // open world modes have no entry in `keys`, so after their wins all four unlocks must still be
  // 2.
  const UnlockCase cases[] = {{kModeChase, 2, 2, 3},    {kModeChase, 2, 1, 2},    {kModeShooting, 0, 0, 1},
                              {kModeShooting, 4, 2, 4}, {kModeFight, 1, 1, 2},    {kModeStunt, 3, 3, 4},
                              {kModeStunt, 3, 0, 3},    {kModeMegaRamp, 2, 2, 2}, {kModeRacing, 2, 2, 2},
                              {kModeOpenWorld, 2, 2, 2}};
  Data& data = Data::Instance();
  for (const UnlockCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " unlocked " << c.unlocked << " won " << c.level);
    // All four unlocks start equal, so an increment that lands on another mode's number shows up
    // in the loop below.
    for (const ModeKey& k : keys) (data.*k.set)(c.unlocked);
    GlobalConstant::Mode = c.mode;
    GlobalConstant::currentLevel = c.level;
    StartLevel();
    GlobalConstant::isGameSuccess = true;
    Seconds(3.1f);
    ASSERT_TRUE(Shown(ui->panels.gameSuccess));
    for (const ModeKey& k : keys) {
      EXPECT_EQ((data.*k.get)(), k.mode == c.mode ? c.expected : c.unlocked) << "unlock of mode " << k.mode;
    }
    // Lowered before the next StartLevel(), or that level would begin already won.
    GlobalConstant::isGameSuccess = false;
  }
}

// ---------------------------------------------------------------- the reward counter

TEST_F(GameUITest, SuccessCountsUpAndPaysFiveHundredCoins) {
  GlobalConstant::Mode = kModeOpenWorld;
  GlobalConstant::money = 40;
  // The saved coins and the running total start at the same 40, so both can be expected to end at
  // 540.
  Data::Instance().SetCoins(40);
  StartLevel();
  auto* counter = hudObject->AddComponent<MoneyCounterAdd>();
  // 7 does not divide 500: a step is 71.43, shown as 71 and then 142, which tests how the label
  // drops fractions.
  counter->numOfiteration = 7;
  counter->rate = 0.5f;
  counter->rewradMoneyText = Label("Reward");
  GameObject* next = Panel("Next", false);
  counter->button = {next};
  ui->moneyCounter = counter;
  GlobalConstant::isGameSuccess = true;
  Seconds(3.05f);
  // The panel and the first count arrive together, so the label already reads 71 at 3.05 s.
  ASSERT_TRUE(Shown(ui->panels.gameSuccess));
  EXPECT_EQ(counter->rewradMoneyText->text, "71");
  Seconds(0.5f);
  EXPECT_EQ(counter->rewradMoneyText->text, "142");
  EXPECT_FALSE(Shown(next)) << "the player cannot leave before the coins are in";
  // Coins are paid at the end of the count and not step by step, so the save still holds 40 here.
  EXPECT_EQ(Data::Instance().GetCoins(), 40);
  Seconds(3);
  // The count must end on the full reward; adding up the shown 71s would stop at 7 x 71 = 497.
  EXPECT_EQ(counter->rewradMoneyText->text, "500");
  EXPECT_TRUE(Shown(next));
  EXPECT_EQ(GlobalConstant::money, 540);
  EXPECT_EQ(Data::Instance().GetCoins(), 540);
  EXPECT_EQ(ui->panels.money->text, "540");
}

TEST_F(GameUITest, OneCountingStepShowsTheWholeRewardAndACounterNeverResets) {
  StartLevel();
  auto* counter = hudObject->AddComponent<MoneyCounterAdd>();
  counter->numOfiteration = 1;
  counter->rate = 0.1f;
  counter->rewradMoneyText = Label("Reward");
  counter->AddCoins(500);
  Frames(1);
  EXPECT_EQ(counter->rewradMoneyText->text, "500");
  Seconds(0.2f);
  EXPECT_EQ(Data::Instance().GetCoins(), 500);
  counter->AddCoins(10);  // counts on screen from the first run's total
  Seconds(0.2f);
  EXPECT_EQ(counter->rewradMoneyText->text, "510");
  // The label's 510 is the running sum 500 + 10. Paying that sum as well would bring the coins to
  // 500 + 510 = 1010.
  EXPECT_EQ(Data::Instance().GetCoins(), 510) << "the second run pays its own reward, not the total again";
}

// ---------------------------------------------------------------- stamina

TEST_F(GameUITest, SprintingDrainsAFixedAmountPerFrameWhateverTheFrameRate) {
  // 100 frames last 3.3 s at the first rate and 0.83 s at the second, yet both must cost 100 x 0.2
  // = 20.
  for (float frame : {1.0f / 30, 1.0f / 120}) {
    SCOPED_TRACE(frame);
    StartLevel();
    GlobalConstant::isFastRunnig = true;
    Frames(100, frame);
    EXPECT_NEAR(ui->staminaBar->value(), 100 - 0.2f * 100, 1e-3f);
    // The tolerance leaves room for one frame's drain of 0.2 between the bar and the global copy.
    EXPECT_NEAR(GlobalConstant::playerStamina, ui->staminaBar->value(), 0.21f);
    GlobalConstant::isFastRunnig = false;
  }
}

TEST_F(GameUITest, BreathingStartsOnceWhenTheSprintingBarFallsBelowHalf) {
  StartLevel();
  // At 0.2 a frame the bar goes from 50.3 to 50.1 and then 49.9, so the second frame is the first
  // one below half.
  ui->staminaBar->SetValue(50.3f);
  GlobalConstant::isFastRunnig = true;
  Frames(1);
  EXPECT_FALSE(manager->BreathingSource->isPlaying());
  Frames(1);
  EXPECT_TRUE(manager->BreathingSource->isPlaying());
  EXPECT_FALSE(ui->isRecover);
  // Stopped by hand while the bar stays below half and the sprint goes on, so a second start would
  // be heard in the next frames.
  manager->BreathingSource->Stop();
  Frames(5);
  EXPECT_FALSE(manager->BreathingSource->isPlaying()) << "at most once per scene";
}

struct RecoverCase {
  float bar;
  bool sprinting;
  float barAfter;
  float breathAfter;  // breathing volume, from 1
};

TEST_F(GameUITest, RecoveryAddsTenEveryFiveSecondsUnlessSprintingOrFull) {
  // 30 becomes 40 and stays below half, so the volume is kept; 45 becomes 55 and crosses it, so
  // the volume drops. The sprinting row loses 300 x 0.2 = 60 and ends at 0.
  const RecoverCase cases[] = {
      {30, false, 40, 1},     // still low: the breathing keeps its volume
      {45, false, 55, 0.7f},  // back above half: quieter breathing
      {100, false, 100, 1},   // full: nothing at all
      {60, true, 60 - 0.2f * 300, 1},
  };
  for (const RecoverCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bar << (c.sprinting ? " sprinting" : ""));
    StartLevel();
    manager->BreathingSource->SetVolume(1);
    ui->staminaBar->SetValue(c.bar);
    GlobalConstant::isFastRunnig = c.sprinting;
    // 4.95 s is 297 frames at 60 a second; the 0.05 s below adds the last 3 and completes the
    // five-second interval.
    Seconds(4.95f);
    EXPECT_NEAR(ui->staminaBar->value(), c.sprinting ? c.bar - 0.2f * 297 : c.bar, 1e-3f) << "not yet";
    Seconds(0.05f);
    EXPECT_NEAR(ui->staminaBar->value(), c.barAfter, 1e-3f);
    EXPECT_NEAR(manager->BreathingSource->volume(), c.breathAfter, 1e-4f);
    GlobalConstant::isFastRunnig = false;
  }
}

// ---------------------------------------------------------------- ammunition

TEST_F(GameUITest, AFreshSaveStartsWithTwentyRounds) {
  StartLevel();
  EXPECT_EQ(GlobalConstant::ammoCount, 20);
  EXPECT_EQ(Data::Instance().getAmmo(), 20);
  EXPECT_EQ(ui->panels.AmmoText->text, "20");
}

TEST_F(GameUITest, ANewLaunchKeepsTheCarriedAmmoAndTheStoreFollowsEveryChange) {
  Data::Instance().SetAmmo(7);  // left by the last session; this process still holds the starting 20
  // The first start in a process takes the saved count over the one in memory; later starts work
  // the other way round, as the end of this test shows.
  StartLevel();
  EXPECT_EQ(GlobalConstant::ammoCount, 7);
  EXPECT_EQ(Data::Instance().getAmmo(), 7);

  GlobalConstant::ammoCount = 6;  // a shot
  Frames(1);
  EXPECT_EQ(ui->panels.AmmoText->text, "6");
  EXPECT_EQ(Data::Instance().getAmmo(), 6) << "a game killed now loses nothing";

  // The next level of this process writes back the count it carries.
  GlobalConstant::ammoCount = 4;
  // No frame has run since the 4 was set, so the save still holds 6 at this point. Ending at 4
  // shows that the carried count wins.
  StartLevel();
  EXPECT_EQ(GlobalConstant::ammoCount, 4);
  EXPECT_EQ(Data::Instance().getAmmo(), 4);
}

TEST_F(GameUITest, ShootingLevelsPlayWithTheLevelsBullets) {
  Data::Instance().SetAmmo(7);
  GlobalConstant::Mode = kModeShooting;
  GlobalConstant::totalBulletSM = 40;
  GlobalConstant::isShootControlOn = true;
  StartLevel();
  // The level's own 40 bullets replace the 7 in the save.
  EXPECT_EQ(GlobalConstant::ammoCount, 40);
  EXPECT_TRUE(GlobalConstant::isShootControlOn);
  // Leaving the shooting mode is what clears shoot control: the start above kept the flag, this
  // one must lower it.
  GlobalConstant::Mode = kModeChase;
  StartLevel();
  EXPECT_FALSE(GlobalConstant::isShootControlOn);
}

TEST_F(GameUITest, RunningOutOfAmmoStopsTheGameBehindItsPanel) {
  StartLevel();
  GlobalConstant::isAmmoOut = true;
  Frames(1);
  // The request is taken back in the frame that serves it, so the panel is not opened again every
  // frame.
  EXPECT_FALSE(GlobalConstant::isAmmoOut);
  EXPECT_TRUE(GlobalConstant::isPause);
  EXPECT_TRUE(Shown(ui->panels.AmmoOutPannel));
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  ui->btnClick("btnWatchVideo");  // offline: no video is ready, nothing but the reward choice
  EXPECT_EQ(GlobalConstant::watchVideo, 6);
  EXPECT_TRUE(Shown(ui->panels.AmmoOutPannel));
  ui->btnClick("btnCancel");
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

// The level with a hero in two outfits (the second on) among its objects.
class GameUIOutfitTest : public HudFixture {
 protected:
  void BuildLevel() override {
    HudFixture::BuildLevel();
    GameObject* hero = GameObject::Create("Hero");
    hero->SetTag(kTagPlayer);
    outfit = hero->AddComponent<CharaterUpgradeController>();
    for (int i = 0; i < 2; ++i) {
      for (auto* list : {&outfit->skins, &outfit->shirts, &outfit->pents}) {
        GameObject* model = GameObject::Create("Model", hero->transform());
        // Model 1 is on in each list, so dressing in number 0 has to show one model and also hide
        // another.
        model->SetActive(i == 1);
        list->emplace_back(model);
      }
    }
  }
  CharaterUpgradeController* outfit = nullptr;
};

TEST_F(GameUIOutfitTest, ClosingTheStoreDressesTheHeroFromTheSavedOutfitNumbers) {
  StartLevel();
  EXPECT_TRUE(outfit->skins[1]->activeSelf()) << "the level start dresses nobody";
  // Only the shirt has a saved number. Shirts keep model 1 while skins and pants go to 0, so one
  // index used for all three lists would fail.
  Data::Instance().SetSelectedShirts(1);
  ui->btnClick("btnInGamePannel");
  ui->btnClick("btnCloseStore");
  EXPECT_TRUE(outfit->skins[0]->activeSelf()) << "no skin saved: skin 0";
  EXPECT_FALSE(outfit->skins[1]->activeSelf());
  EXPECT_TRUE(outfit->shirts[1]->activeSelf());
  EXPECT_FALSE(outfit->shirts[0]->activeSelf());
  EXPECT_TRUE(outfit->pents[0]->activeSelf());
  EXPECT_FALSE(outfit->pents[1]->activeSelf());
}

TEST_F(GameUITest, TheAmmoOutVideoWatchedToTheEndPaysTheRoundsAndResumes) {
  struct Case {
    int mode;
    bool closedEarly;
    int paid;
  };
  // A full view pays 30 rounds, or 3 in shooting mode; closing early pays nothing and leaves the
  // panel, the pause and the stopped time in place.
  const Case cases[] = {{kModeChase, false, 30}, {kModeShooting, false, 3}, {kModeChase, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 10 + c.closedEarly);
    GlobalConstant::Mode = c.mode;
    StartLevel();
    // Set after the start and before the ad object exists, so the video can load in the frames
    // that follow.
    Application::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    auto* ads = GameObject::Create("Ads")->AddComponent<RewardedVideoAds>();
    ads->loadSeconds = 0.1f;
    ads->videoSeconds = 1;
    // An item video of the menu's store left its flag behind: this video is for ammunition all the same.
    GlobalConstant::isStoreWatch = true;
    Frames(10);
    GlobalConstant::isAmmoOut = true;
    Frames(1);
    // Read after the start because the starting count differs between modes; only the difference
    // is compared.
    const int before = GlobalConstant::ammoCount;
    ui->btnClick("btnWatchVideo");
    ASSERT_TRUE(ads->isShowing());
    Frames(20);  // the video plays on while game time stands still
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    if (c.closedEarly) ads->Close();
    // With the 20 frames before, this makes about 1.3 s at 60 frames a second, past the end of the
    // one-second video.
    Frames(60);
    EXPECT_FALSE(ads->isShowing());
    EXPECT_EQ(GlobalConstant::ammoCount, before + c.paid);
    EXPECT_EQ(Shown(ui->panels.AmmoOutPannel), c.closedEarly);
    EXPECT_EQ(GlobalConstant::isPause, c.closedEarly);
    EXPECT_FLOAT_EQ(Time::timeScale(), c.closedEarly ? 0 : 1);
    // The row closed early leaves game time stopped, so it is set running again by hand.
    Time::SetTimeScale(1);
  }
}

// ---------------------------------------------------------------- counters, controls and maps

TEST_F(GameUITest, CountersAndControlsFollowTheGameState) {
  GlobalConstant::totalKill = 3;
  StartLevel();
  EXPECT_EQ(ui->totalKill->text, "3");
  // The 3 was written during the level start; this new value has to reach the label through the
  // frame update.
  GlobalConstant::totalKill = 4;
  GlobalConstant::playerHealth = 35;
  GlobalConstant::isOnGunShopingPoint = true;
  Frames(1);
  EXPECT_EQ(ui->totalKill->text, "4");
  EXPECT_FLOAT_EQ(ui->healthBar->value(), 35);
  EXPECT_TRUE(Shown(ui->panels.ShopButton));
  GlobalConstant::isOnGunShopingPoint = false;
  // Driving hides both the shop button and the walking controls, and lowering the flag brings the
  // walking controls back a frame later.
  control->isvehiclecontrolclick = true;
  Frames(1);
  EXPECT_FALSE(Shown(ui->panels.ShopButton));
  EXPECT_FALSE(Shown(ui->panels.playerControl));
  control->isvehiclecontrolclick = false;
  Frames(1);
  EXPECT_TRUE(Shown(ui->panels.playerControl));
}

TEST_F(GameUITest, TheBigMapTakesOverTheScreenAndItsZoomIsBounded) {
  StartLevel();
  GameObject* cameraObject = GameObject::Create("BigMapCamera");
  auto* view = cameraObject->AddComponent<Camera>();
  view->orthographic = true;
  view->orthographicSize = -400;
  ui->mapUI.bigMapView = view;
  ui->mapUI.bigMapViewCamera = cameraObject;
  ui->ShowBigMap(true);
  EXPECT_TRUE(GlobalConstant::isPause);
  EXPECT_TRUE(Shown(ui->panels.bigMap));
  EXPECT_FALSE(Shown(ui->panels.miniMap));
  EXPECT_FALSE(Shown(ui->panels.playerControl));
  for (auto [step, bound] :
       {std::pair{-1000.0f, GameUI::kBigMapSizeMin}, {+1000.0f, GameUI::kBigMapSizeMax}}) {
    // Steps of 1000 overshoot on purpose: from -400 the first would reach -1400 unless the lower
    // bound stops it.
    ui->MapSize(step);
    Frames(1);
    EXPECT_FLOAT_EQ(view->orthographicSize, bound);
  }
  ui->ShowBigMap(false);
  EXPECT_FALSE(GlobalConstant::isPause);
  EXPECT_FALSE(cameraObject->activeSelf());
  EXPECT_TRUE(Shown(ui->panels.miniMap));
  // The maps swap back at once, but the player's controls are checked after a frame, when the
  // update sees that the pause is over.
  Frames(1);
  EXPECT_TRUE(Shown(ui->panels.playerControl));
}

// ---------------------------------------------------------------- vehicle instruments

struct GearCase {
  bool automatic;
  bool neutral;
  int gear;
  float speed;  // m/s x 2.7
  const char* shown;
  Vector4 color;
};

TEST_F(GameUITest, TheInstrumentsShowTheFollowedCarsGearSpeedAndRevs) {
  StartLevel();
  GameObject* car = GameObject::Create("Car");
  auto* vehicle = car->AddComponent<AIVehicle>();
  auto* follow = GameObject::Create("VehicleCamera")->AddComponent<VehicleCamera>();
  follow->target = car->transform();
  auto* traffic = GameObject::Create("Traffic")->AddComponent<AIContoller>();
  traffic->vehicleCamera = follow;
  // The HUD finds the car through this chain: the static manager, its vehicle camera, that
  // camera's target, and the AIVehicle on it.
  AIContoller::manager = traffic;
  ui->vehicleUI.speedText = Label("Speed");
  ui->vehicleUI.gearText = Label("Gear");
  ui->vehicleUI.tachometerNeedle = GameObject::Create("Needle")->AddComponent<UiImage>();
  ui->vehicleUI.barShiftGUI = GameObject::Create("Shift")->AddComponent<UiImage>();

  const Vector4 green{0, 1, 0, 1}, red{1, 0, 0, 1}, white{1, 1, 1, 1};
  // Gear 0 reads R in both gearboxes. Near standstill an automatic reads N even in gear 3, while a
  // manual shows gear 4 at speed 0 and reads N only through its neutral flag.
  const GearCase cases[] = {
      {true, false, 2, 40.9f, "2", green}, {true, false, 0, 5, "R", red},
      {true, false, 3, 0.5f, "N", white},  {false, true, 2, 40, "N", white},
      {false, false, 4, 0, "4", green},    {false, false, 0, 9, "R", red},
  };
  for (const GearCase& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.automatic ? "automatic" : "manual") << " gear " << c.gear);
    vehicle->automaticGear = c.automatic;
    vehicle->neutralGear = c.neutral;
    vehicle->currentGear = c.gear;
    vehicle->vehicleSpeed = c.speed;
    ui->ShowVehicleUI();
    EXPECT_EQ(ui->vehicleUI.gearText->text, c.shown);
    EXPECT_EQ(ui->vehicleUI.gearText->color, c.color);
    // The fraction is cut off and not rounded: 40.9 shows as 40.
    EXPECT_EQ(ui->vehicleUI.speedText->text, std::to_string(static_cast<int>(c.speed)));
  }
  EXPECT_TRUE(Shown(ui->panels.tachometer));
  // The angles fit rpm / 20 - 175, held between -180 and 90: 3500 gives 0, 9000 would give 275 and
  // stops at 90, and -200 would give -185 and stops at -180.
  for (auto [rpm, angle] :
       {std::pair{0.0f, -175.0f}, {3500.0f, 0.0f}, {9000.0f, 90.0f}, {-200.0f, -180.0f}}) {
    vehicle->motorRPM = rpm;
    vehicle->powerShift = 40;
    ui->ShowVehicleUI();
    EXPECT_FLOAT_EQ(ui->thisAngle, angle) << rpm;
    const float turned = Quat::EulerAngles(ui->vehicleUI.tachometerNeedle->transform()->localRotation()).z;
    // The needle turns by the negative angle. Both sides are folded into 0 to 360 before
    // comparing, so 90 is expected as 630 - 360 = 270, whatever sign the Euler angle comes back
    // with.
    EXPECT_NEAR(std::fmod(turned + 360.0f, 360.0f), std::fmod(720.0f - angle, 360.0f), 1e-2f) << rpm;
    EXPECT_NEAR(ui->vehicleUI.barShiftGUI->transform()->localScale().x, 0.4f, 1e-6f);
  }
  // The manager is static and would otherwise go on referring to this test's traffic object.
  AIContoller::manager.Reset();
}

// ---------------------------------------------------------------- rank text

TEST(RankSuffixTest, RanksReadAsOrdinals) {
  // The suffix goes by the whole number and not by its last digit, so 11 and 12 take "th" without
  // a special case.
  const std::pair<int, const char*> cases[] = {{1, "1st"},   {2, "2nd"}, {3, "3rd"},   {4, "4th"},
                                               {11, "11th"}, {0, "0th"}, {12, "12th"}, {21, "21th"}};
  for (auto [rank, text] : cases) EXPECT_EQ(RankWithSuffix(rank), text) << rank;
}

}  // namespace
}  // namespace tc::test
