/*
 * Adds the video store component to the HUD root, sets its offers and ties its texts to widgets of
 * an already loaded layout.
 */
#include "content/ui/VideoStorePrefab.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/PanelLayout.h"
#include "engine/ui/Text.h"
#include "game/ads/WatchVideoStore.h"

namespace tc {

WatchVideoStore* BindVideoStore(GameObject* hudRoot, PanelLayout& layout) {
  auto* store = hudRoot->AddComponent<WatchVideoStore>();
  // Videos per offer and the coins each pays: the longer offers pay more per video.
  store->numberOfvideo = {3, 5, 8, 12};
  // Matched to the video counts by index: 150 for 3 is 50 a video, 1000 for 12 about 83.
  store->reward = {150, 300, 600, 1000};
  for (int i = 0; i < WatchVideoStore::kOffers; ++i) {
    // Widget names count from 1, the arrays from 0.
    const std::string offer = "Offer" + std::to_string(i + 1) + "/";
    const auto at = static_cast<size_t>(i);
    store->rewardText[at] = layout.Bind<Text>("VideoStore/Card/" + offer + "Reward");
    store->watchvideoCount[at] = layout.Bind<Text>("VideoStore/Card/" + offer + "Count");
    store->TotalWatchVideoText[at] = layout.Bind<Text>("VideoStore/Card/" + offer + "Total");
  }
  store->erroPanel = layout.Bind<GameObject>("VideoStore/VideoError");
  // This text lies outside the VideoStore branch, so the layout passed in must hold the main panel
  // too.
  store->money = layout.Bind<Text>("MainPannel/Coins");
  return store;
}

}  // namespace tc
