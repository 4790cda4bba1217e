/*
 * Loads the registered scenes headless and checks the order of the build list and the ways that
 * lead from one scene to the next. The fixture points the preferences at an in-memory store,
 * resets the global values and registers the scenes before a test loads anything. Tests then set
 * the mode or press menu buttons and step frames until the expected scene is active. The loading
 * scene picks its target from the global mode, so that mode is set before the scene is loaded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/scenes/GameScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/save/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/core/Data.h"
#include "game/core/GameModes.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

class GameScenesTest : public EngineTest {
 protected:
  GameScenesTest() {
    // The store is opened by its member initialiser, which runs before this body, so it is ready
    // here. The global values are static and outlive a test, hence the reset before the scenes are
    // registered.
    PlayerPrefs::Use(store.get());
    GlobalConstant::RestoreInitialValues();
    RegisterGameScenes(engine);
  }
  // The body of a destructor runs before the members are destroyed, so the preferences let go of
  // the store while it still exists.
  ~GameScenesTest() override { PlayerPrefs::Use(nullptr); }

  std::string Active() { return engine.activeScene().name(); }
  // Frames until the active scene is name, at most limit; the frames it took, or -1.
  int FramesUntil(const std::string& name, int limit) {
    // A frame runs before the first look, so a scene that is already active gives 1, never 0.
    // Callers can therefore test success with a result above 0.
    for (int i = 1; i <= limit; ++i) {
      Frames(1);
      if (Active() == name) return i;
    }
    return -1;
  }

  std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
};

TEST_F(GameScenesTest, BuildListPutsStartMenuAndIntroFirstAndEverySceneLoads) {
  const std::vector<std::string> expected = {"Start",        "Menu",      "Intro",    "LoadingScene",
                                             "GamePlay",     "OpenWorld", "Chasing",  "MegaRamp",
                                             "OpenShooting", "Racing",    "StuntMode"};
  EXPECT_EQ(engine.buildList(), expected);
  for (const std::string& name : expected) {
    ASSERT_TRUE(engine.LoadSceneNow(name)) << name;
    Frames(3);
    // A scene that loads but builds no objects fails here.
    EXPECT_GT(engine.activeScene().rootCount(), 0u) << name;
  }
}

TEST_F(GameScenesTest, StartReachesTheMenuAfterItsWait) {
  ASSERT_TRUE(engine.LoadSceneNow("Start"));
  const int frames = FramesUntil("Menu", 120);
  // One second at 60 frames a second, give or take two frames.
  EXPECT_GE(frames, 58);
  EXPECT_LE(frames, 62);
}

TEST_F(GameScenesTest, MenuPlayGoesThroughTheIntroToOpenWorldPlay) {
  // Starts from another mode, so that the check after the click proves the button wrote the
  // open-world mode.
  GlobalConstant::Mode = kModeShooting;
  ASSERT_TRUE(engine.LoadSceneNow("Menu"));
  Frames(1);
  ASSERT_TRUE(GameObject::Find("btnPlay")->GetComponent<Button>()->Click());
  GameObject* play = GameObject::Find("BtOpenWorldMode");
  ASSERT_NE(play, nullptr);
  ASSERT_TRUE(play->GetComponent<Button>()->Click());
  EXPECT_EQ(GlobalConstant::Mode, kModeOpenWorld);
  Frames(1);
  EXPECT_EQ(Active(), "Intro");
  EXPECT_GT(FramesUntil("GamePlay", 200), 0);
  EXPECT_EQ(Data::Instance().GetFirestTimeRun(), 1);
}

TEST_F(GameScenesTest, LoadingSceneLoadsTheModesSceneInTheBackground) {
  GlobalConstant::Mode = kModeShooting;
  ASSERT_TRUE(engine.LoadSceneNow("LoadingScene"));
  auto* bar = GameObject::Find("LoadingBar")->GetComponent<UiImage>();
  EXPECT_EQ(bar->fillAmount, 0);
  Frames(60);
  EXPECT_EQ(Active(), "LoadingScene") << "it waits 1 s before loading";
  EXPECT_GT(FramesUntil("OpenShooting", 60), 0);
}

TEST_F(GameScenesTest, LoadingSceneTakesTheFightModeToTheOpenWorld) {
  GlobalConstant::Mode = kModeFight;
  ASSERT_TRUE(engine.LoadSceneNow("LoadingScene"));
  EXPECT_GT(FramesUntil("OpenWorld", 180), 0) << "the fight mode has no scene of its own";
}

TEST_F(GameScenesTest, LoadingSceneStaysForAnUnknownMode) {
  // No scene belongs to this mode. The 180 frames equal the limit within which the fight mode must
  // have reached its scene, so a load that was going to happen would show by then.
  GlobalConstant::Mode = 9;
  ASSERT_TRUE(engine.LoadSceneNow("LoadingScene"));
  Frames(180);
  EXPECT_EQ(Active(), "LoadingScene");
}

TEST_F(GameScenesTest, GamePlayStartsTheOpenWorldAndPaysTheFirstGift) {
  GlobalConstant::Mode = kModeChase;  // the menu's choice does not matter
  ASSERT_TRUE(engine.LoadSceneNow("GamePlay"));
  // Ten seconds leave time for the gift to be paid, and a balance of exactly 500 afterwards shows
  // that later frames do not pay it again.
  Frames(600);
  EXPECT_EQ(Active(), "GamePlay");
  EXPECT_EQ(GlobalConstant::Mode, kModeOpenWorld);
  EXPECT_EQ(Data::Instance().GetCoins(), 500);
  EXPECT_TRUE(Data::Instance().GetMoneyReceivedOneTime());
  GameObject* hero = GameObject::FindWithTag(kTagPlayer);
  ASSERT_NE(hero, nullptr);
  EXPECT_NE(GameObject::Find("OpenWorld"), nullptr) << "the city is on";
  EXPECT_NE(GameObject::Find("GameHud"), nullptr) << "the HUD is on";
}

}  // namespace
}  // namespace tc::test
