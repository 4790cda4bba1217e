#pragma once
// The video store's four offers: watch numberOfvideo[i] videos, receive reward[i] coins. The counters are
// saved ("GetWatchVideo1" .. "GetWatchVideo4") and restart at 0 after each payout; a counter already past
// its target (a lowered target) keeps counting and never pays.
//
// Buttons (BtnClick): "watc1" .. "watc4" start a video for that offer (without a network they show
// erroPanel instead), "btnErrorOk" hides erroPanel.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ui/ShowResult.h"

namespace tc {

class GameObject;
class Text;

class WatchVideoStore : public Behaviour {
  TC_COMPONENT(WatchVideoStore)

 public:
  static constexpr int kOffers = 4;

  static inline Ref<WatchVideoStore> Instance;

  std::array<int, kOffers> numberOfvideo{3, 5, 8, 12};  // videos per offer
  std::array<int, kOffers> reward{100, 200, 400, 800};  // coins per offer
  std::array<Ref<Text>, kOffers> watchvideoCount;       // videos watched so far, per offer
  std::array<Ref<Text>, kOffers> TotalWatchVideoText;   // videos needed, per offer
  std::array<Ref<Text>, kOffers> rewardText;            // "$" and the coins, per offer
  Ref<Text> money;                                      // the balance
  Ref<GameObject> erroPanel;                            // no connection

  // Offer 1..4 progress; other numbers do nothing.
  void WatchSuccess(int offer);
  void Watch1Success() { WatchSuccess(1); }
  void Watch2Success() { WatchSuccess(2); }
  void Watch3Success() { WatchSuccess(3); }
  void Watch4Success() { WatchSuccess(4); }

  static int Counter(int offer);
  static bool HandlesButton(std::string_view name);
  void BtnClick(const std::string& name);
  static void HandleShowResult(ShowResult result);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace tc
