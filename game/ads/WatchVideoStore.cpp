/*
 * Runs four offers that each pay coins after a set number of watched videos. A button press
 * records the offer and asks AdRewards for a show; a finished result comes back through
 * HandleShowResult and AdRewards to WatchSuccess, which advances the counter kept in Data and
 * refreshes the labels. Callers number offers from 1, while the arrays are indexed from 0.
 */
#include "game/ads/WatchVideoStore.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/SaturatingAdd.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"
#include "game/ads/AdRewards.h"
#include "game/core/Data.h"
#include "game/core/GlobalConstant.h"
#include "game/core/SoundManger.h"
#include "game/ui/GameUI.h"

namespace tc {
namespace {

using Getter = int (Data::*)() const;
using Setter = void (Data::*)(int);
// Entries must keep the same order as kSet, or a view would be read from one counter and written
// to another.
constexpr std::array<Getter, WatchVideoStore::kOffers> kGet = {&Data::GetWatchVideo1, &Data::GetWatchVideo2,
                                                               &Data::GetWatchVideo3, &Data::GetWatchVideo4};
constexpr std::array<Setter, WatchVideoStore::kOffers> kSet = {&Data::SetWatchVideo1, &Data::SetWatchVideo2,
                                                               &Data::SetWatchVideo3, &Data::SetWatchVideo4};

}  // namespace

void WatchVideoStore::Awake() { Instance = this; }

void WatchVideoStore::Start() {
  for (size_t i = 0; i < kOffers; ++i) {
    if (watchvideoCount[i]) watchvideoCount[i]->text = std::to_string(Counter(static_cast<int>(i) + 1));
    if (TotalWatchVideoText[i]) TotalWatchVideoText[i]->text = "/ " + std::to_string(numberOfvideo[i]);
    if (rewardText[i]) rewardText[i]->text = "$" + std::to_string(reward[i]);
  }
  if (money) money->text = std::to_string(Data::Instance().GetCoins());
  GlobalConstant::isGunStor = false;
}

bool WatchVideoStore::HandlesButton(std::string_view name) {
  return name == "watc1" || name == "watc2" || name == "watc3" || name == "watc4" || name == "btnErrorOk";
}

void WatchVideoStore::BtnClick(const std::string& name) {
  if (!HandlesButton(name)) return;
  if (name == "btnErrorOk") {
    if (erroPanel) erroPanel->SetActive(false);
  } else if (Application::internetReachability() == NetworkReachability::NotReachable) {
    if (erroPanel) erroPanel->SetActive(true);
  } else {
    // Only names ending in 1 to 4 reach this point, so the last character gives the offer: "watc3"
    // yields '3' - '0' = 3.
    GlobalConstant::watchVideo = name.back() - '0';
    // Cleared so that HandleShowResult takes the offer branch instead of crediting a store item.
    GlobalConstant::isStoreWatch = false;
    AdRewards::ShowRewardedAd(&WatchVideoStore::HandleShowResult);
  }
  if (SoundManger* sound = SoundManger::Instance()) sound->BtnClickSound();
}

void WatchVideoStore::HandleShowResult(ShowResult result) {
  if (result != ShowResult::Finished) return;
  if (GlobalConstant::isStoreWatch) {
    AdRewards::StoreRewardedAdWathced();
  } else {
    AdRewards::RewardedAdWatched();
  }
}

void WatchVideoStore::OnDestroy() {
  // A store that woke later may have replaced this one, and its registration must survive.
  if (Instance.Get() == this) Instance = nullptr;
}

int WatchVideoStore::Counter(int offer) {
  if (offer < 1 || offer > kOffers) return 0;
  return (Data::Instance().*kGet[static_cast<size_t>(offer - 1)])();
}

void WatchVideoStore::WatchSuccess(int offer) {
  if (offer < 1 || offer > kOffers) return;
  const auto i = static_cast<size_t>(offer - 1);
  Data& data = Data::Instance();
  const int count = SaturatingAdd((data.*kGet[i])(), 1);
  (data.*kSet[i])(count);
  // Resetting on payout lets the offer repeat: with a target of 5, a saved 4 becomes 5, pays the
  // reward and returns to 0.
  if ((data.*kGet[i])() == numberOfvideo[i]) {
    data.SetCoins(SaturatingAdd(data.GetCoins(), reward[i]));
    (data.*kSet[i])(0);
  }
  // Read after the possible payout, so the cached money and both labels show the new balance.
  const int coins = data.GetCoins();
  GlobalConstant::money = coins;
  if (watchvideoCount[i]) watchvideoCount[i]->text = std::to_string((data.*kGet[i])());
  if (money) money->text = std::to_string(coins);
  if (GameUI* hud = GameUI::Instance.Get(); hud && hud->panels.money) {
    hud->panels.money->text = std::to_string(coins);
  }
}

}  // namespace tc
