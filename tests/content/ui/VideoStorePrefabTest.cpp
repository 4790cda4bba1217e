// The HUD's video store on its real panel: an offer's videos, watched to the end on the offline video
// service, pay its coins on the last one; without a network its button explains instead.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/ui/GameHudPrefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/save/PrefsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/ads/WatchVideoStore.h"
#include "game/core/Data.h"
#include "game/core/GlobalConstant.h"
#include "kits/ads/RewardedVideoAds.h"
#include "tests/support/UiFixture.h"

namespace tc::test {
namespace {

// Runs the whole HUD on an in-memory preference store and works its video panel through queued
// clicks and counted frames. The constructor sets the preferences, the constants and the network
// state before the HUD is built; all three are global, so the destructor puts them back for the
// next test. Loading and playing a video are cut to fractions of a second, which means a test runs
// some frames before it clicks and then steps until the video has closed.
class VideoStorePrefabTest : public UiFixture {
 public:
  ~VideoStorePrefabTest() override {
    // Members are destroyed after this body, so the global pointer is dropped while the store it
    // points to still exists.
    PlayerPrefs::Use(nullptr);
    Application::SetReachabilityOverride(std::nullopt);
    GlobalConstant::RestoreInitialValues();
  }

 protected:
  VideoStorePrefabTest() {
    PlayerPrefs::Use(prefs.get());
    GlobalConstant::RestoreInitialValues();
    Application::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    Screen(1280, 720);
    hud = GameHudPrefab::Build();
    EXPECT_EQ(hud.error, "");
    hud.ads->loadSeconds = 0.1f;
    hud.ads->videoSeconds = 0.3f;
    Frames(1);
    panel = hud.canvas->transform()->Find("VideoStore")->gameObject();
    panel->SetActive(true);
    Frames(1);
  }
  void Click(const std::string& name) {
    // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
    ASSERT_TRUE(ui.QueueClick(name)) << name;
    Frames(1);
  }

  std::unique_ptr<PrefsStore> prefs = PrefsStore::OpenInMemory();
  GameHud hud;
  GameObject* panel = nullptr;
};

TEST_F(VideoStorePrefabTest, AnOffersLastVideoPaysItsCoinsAndTheCountStartsAgain) {
  WatchVideoStore& store = *hud.videoStore;
  EXPECT_EQ(store.rewardText[0]->text, "$" + std::to_string(store.reward[0]));
  EXPECT_EQ(store.TotalWatchVideoText[0]->text, "/ " + std::to_string(store.numberOfvideo[0]));
  Data::Instance().SetCoins(20);
  for (int video = 1; video <= store.numberOfvideo[0]; ++video) {
    SCOPED_TRACE(video);
    Frames(10);
    Click("watc1");
    ASSERT_TRUE(hud.ads->isShowing());
    while (hud.ads->isShowing()) Frames(1);
    // With three videos in the offer the count reads 1, 2, then 0, and the coins stay at 20 until
    // the third.
    const bool last = video == store.numberOfvideo[0];
    EXPECT_EQ(store.watchvideoCount[0]->text, std::to_string(last ? 0 : video));
    EXPECT_EQ(Data::Instance().GetCoins(), last ? 20 + store.reward[0] : 20);
  }
  EXPECT_EQ(WatchVideoStore::Counter(2), 0);
}

TEST_F(VideoStorePrefabTest, WithoutANetworkTheOfferSaysSoAndNoVideoPlays) {
  // The constructor built the HUD with a network, so this covers losing it afterwards.
  Application::SetReachabilityOverride(NetworkReachability::NotReachable);
  Frames(10);
  Click("watc3");
  EXPECT_FALSE(hud.ads->isShowing());
  EXPECT_TRUE(hud.videoStore->erroPanel->activeSelf());
  Click("btnErrorOk");
  EXPECT_FALSE(hud.videoStore->erroPanel->activeSelf());
}

}  // namespace
}  // namespace tc::test
