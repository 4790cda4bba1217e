/*
 * Sorts the race records and writes each one's rank into its postionItem, which InfoItem then
 * publishes or shows. Start() adds the player's record only if the controller already holds it by
 * then.
 */
#include "game/missions/PositionManager.h"

#include <algorithm>

#include "game/missions/GameController.h"
#include "game/missions/InfoItem.h"

namespace tc {

void PositionManager::Start() {
  GameController* controller = GameController::Instance.Get();
  if (controller && controller->racingModeHandler.infoItem) {
    allBalls.push_back(controller->racingModeHandler.infoItem);
  }
}

void PositionManager::Update() { Rank(); }

void PositionManager::Rank() {
  // Must come first, since both sorts dereference the records.
  std::erase_if(allBalls, [](const Ref<InfoItem>& record) { return !record; });
  // The lesser key is sorted first, and the stable second sort keeps its order among equal counts:
  // counts 12, 12, 11 at distances 40, 25, 5 get ranks 2, 1, 3.
  std::stable_sort(allBalls.begin(), allBalls.end(),
                   [](const Ref<InfoItem>& a, const Ref<InfoItem>& b) { return a->distance < b->distance; });
  std::stable_sort(allBalls.begin(), allBalls.end(), [](const Ref<InfoItem>& a, const Ref<InfoItem>& b) {
    return a->crossCheckPointCounter > b->crossCheckPointCounter;
  });
  indexList.clear();
  for (size_t i = 0; i < allBalls.size(); ++i) {
    // A record listed twice keeps the rank of its first place.
    const auto first = std::find(allBalls.begin(), allBalls.end(), allBalls[i]);
    const int rank = static_cast<int>(first - allBalls.begin()) + 1;
    allBalls[i]->postionItem = rank;
    indexList.push_back(rank);
  }
}

}  // namespace tc
