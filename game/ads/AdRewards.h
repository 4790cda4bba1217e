#pragma once
// Pays rewarded videos. Every place that offers a video first records what it is for in
// GlobalConstant::watchVideo (and GlobalConstant::isStoreWatch for an item of the store), then runs the one
// show sequence here; when the video is reported watched to the end, the caller's result handler calls one
// of the two payments.
//
// Interstitials are asked for elsewhere; a second video network would join ShowRewardedAd as its next step.
#include <functional>

#include "game/ui/ShowResult.h"

namespace tc {

class AdRewards {
 public:
  // GlobalConstant::watchVideo values.
  static constexpr int kFirstOfferVideo = 1;  // 1..4: the video store's offers
  static constexpr int kLastOfferVideo = 4;
  static constexpr int kCoinGiftVideo = 5;
  static constexpr int kAmmoVideo = 6;

  static constexpr int kCoinGift = 50;       // coins
  static constexpr int kAmmoInShooting = 3;  // rounds
  static constexpr int kAmmoElsewhere = 30;  // rounds

  // Pays what GlobalConstant::watchVideo selects; other values pay nothing.
  static void RewardedAdWatched();
  // An item of the store: one more video toward its unlock.
  static void StoreRewardedAdWathced();
  // Shows the rewarded placement when it is ready; handleShowResult hears how it ended. False when no video
  // was ready: nothing is shown and nothing will be paid.
  static bool ShowRewardedAd(std::function<void(ShowResult)> handleShowResult);
};

}  // namespace tc
