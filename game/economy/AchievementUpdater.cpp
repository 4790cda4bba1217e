/*
 * Raises achievement progress by reading the stored value from Data and writing back the sum, with
 * no copy kept here.
 */
#include "game/economy/AchievementUpdater.h"

#include "game/core/Data.h"

namespace tc {

AchievementUpdater& AchievementUpdater::Instance() {
  static AchievementUpdater instance;
  return instance;
}

void AchievementUpdater::Add(std::string_view name, float progress) {
  Data& data = Data::Instance();
  data.SetAchievementProgressData(name, data.GetAchievementProgressData(name) + progress);
}

}  // namespace tc
