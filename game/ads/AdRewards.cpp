/*
 * Turns a watched rewarded video into its payment and starts the show that leads to it.
 * GlobalConstant::watchVideo carries the choice from the offering button to RewardedAdWatched, so
 * it must be set before the show and still hold when the result arrives. Offers 1 to 4 go on to
 * WatchVideoStore, while gift coins and ammo are paid here.
 */
#include "game/ads/AdRewards.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/SaturatingAdd.h"
#include "engine/ui/Text.h"
#include "game/ads/WatchVideoStore.h"
#include "game/core/Data.h"
#include "game/core/GameModes.h"
#include "game/core/GlobalConstant.h"
#include "game/ui/GameUI.h"
#include "game/ui/HudShow.h"
#include "game/ui/ObjectSelection.h"
#include "kits/ads/RewardedVideoAds.h"

namespace tc {
namespace {

// The menus show GlobalConstant::money and store it when it changes: it follows every payment, or a
// menu would write its stale copy over the coins just paid.
void PayCoins(int coins) {
  Data& data = Data::Instance();
  data.SetCoins(SaturatingAdd(data.GetCoins(), coins));
  GlobalConstant::money = data.GetCoins();
  if (GameUI* hud = GameUI::Instance.Get(); hud && hud->panels.money) {
    hud->panels.money->text = std::to_string(GlobalConstant::money);
  }
}

void PayAmmo() {
  const int rounds =
      GlobalConstant::Mode == kModeShooting ? AdRewards::kAmmoInShooting : AdRewards::kAmmoElsewhere;
  GlobalConstant::ammoCount = SaturatingAdd(GlobalConstant::ammoCount, rounds);
  if (GameUI* hud = GameUI::Instance.Get()) hud::SetShown(hud->panels.AmmoOutPannel, false);
  // These run with or without a HUD, so the clock and the pause flag are restored even when there
  // is no panel to hide.
  Time::SetTimeScale(1);
  GlobalConstant::isPause = false;
}

}  // namespace

void AdRewards::RewardedAdWatched() {
  Log::Info("Reward Received");
  const int selector = GlobalConstant::watchVideo;
  if (selector >= kFirstOfferVideo && selector <= kLastOfferVideo) {
    // Without a live store the view is not counted toward its offer.
    if (WatchVideoStore* store = WatchVideoStore::Instance.Get()) store->WatchSuccess(selector);
  } else if (selector == kCoinGiftVideo) {
    PayCoins(kCoinGift);
    Log::Info("reward");
  } else if (selector == kAmmoVideo) {
    PayAmmo();
  }
}

void AdRewards::StoreRewardedAdWathced() {
  if (ObjectSelection* store = ObjectSelection::Instance.Get()) store->UnlockItem();
}

bool AdRewards::ShowRewardedAd(std::function<void(ShowResult)> handleShowResult) {
  RewardedVideoAds* ads = RewardedVideoAds::Instance();
  // Returning here leaves handleShowResult uncalled, so no payment can follow.
  if (!ads || !ads->IsReady(RewardedVideoAds::kPlacement)) return false;
  return ads->Show(RewardedVideoAds::kPlacement, std::move(handleShowResult));
}

}  // namespace tc
