// What a finished rewarded video pays, by the reward it was started for.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/save/PrefsStore.h"
#include "game/ads/AdRewards.h"
#include "game/ads/WatchVideoStore.h"
#include "game/core/Data.h"
#include "game/core/GlobalConstant.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

class AdRewardsTest : public EngineTest {
 public:
  // The body runs before the members are destroyed, so PlayerPrefs lets go of the store while
  // prefs still owns it. GlobalConstant is static and would otherwise carry its values into the
  // next test.
  ~AdRewardsTest() override {
    PlayerPrefs::Use(nullptr);
    GlobalConstant::RestoreInitialValues();
  }

 protected:
  AdRewardsTest() {
    PlayerPrefs::Use(prefs.get());
    GlobalConstant::RestoreInitialValues();
    offers = GameObject::Create("VideoStore")->AddComponent<WatchVideoStore>();
    // Entry i belongs to selector i + 1: selector 2 needs 3 videos and pays 100, selector 3 needs
    // 1 and pays 10.
    offers->numberOfvideo = {2, 3, 1, 5};
    offers->reward = {40, 100, 10, 500};
    Frames(1);
  }

  // The selector travels through a global, so it has to be set before the reward call reads it.
  void Watched(int selector) {
    GlobalConstant::watchVideo = selector;
    AdRewards::RewardedAdWatched();
  }

  std::unique_ptr<PrefsStore> prefs = PrefsStore::OpenInMemory();
  WatchVideoStore* offers = nullptr;
};

TEST_F(AdRewardsTest, AnOfferPaysOnTheVideoThatReachesItsTargetAndStartsAgain) {
  Data::Instance().SetCoins(7);
  // The third video meets the target of 3: the balance becomes 7 + 100 = 107 and the counter
  // returns to 0, so the fourth video starts a new round at 1.
  const struct {
    int coins;
    int counter;
  } afterEach[] = {{7, 1}, {7, 2}, {107, 0}, {107, 1}};
  for (const auto& expected : afterEach) {
    Watched(2);
    EXPECT_EQ(Data::Instance().GetCoins(), expected.coins);
    EXPECT_EQ(WatchVideoStore::Counter(2), expected.counter);
    EXPECT_EQ(GlobalConstant::money, expected.coins);
  }
  EXPECT_EQ(WatchVideoStore::Counter(1), 0) << "one offer's videos count for it alone";
  // A target lowered below a counter already saved: it counts on and never pays.
  Data::Instance().SetWatchVideo3(4);
  // The saved 4 becomes 5, which is past the target of 1 and not equal to it, so the balance stays
  // at 107.
  Watched(3);
  EXPECT_EQ(WatchVideoStore::Counter(3), 5);
  EXPECT_EQ(Data::Instance().GetCoins(), 107);
}

TEST_F(AdRewardsTest, TheCoinGiftAddsToTheStoredBalanceAndOtherSelectorsPayNothing) {
  Data::Instance().SetCoins(300);
  GlobalConstant::money = 0;  // a menu that never set its copy
  // The gift is added to the 300 held by Data and money is then overwritten with the sum. Starting
  // from money, which is 0 here, would lose the 300.
  Watched(AdRewards::kCoinGiftVideo);
  EXPECT_EQ(Data::Instance().GetCoins(), 300 + AdRewards::kCoinGift);
  EXPECT_EQ(GlobalConstant::money, 300 + AdRewards::kCoinGift);
  const int ammo = GlobalConstant::ammoCount;
  for (const int selector : {0, 7, -1}) {
    Watched(selector);
    EXPECT_EQ(Data::Instance().GetCoins(), 300 + AdRewards::kCoinGift) << selector;
    EXPECT_EQ(GlobalConstant::ammoCount, ammo) << selector;
  }
}

}  // namespace
}  // namespace tc::test
