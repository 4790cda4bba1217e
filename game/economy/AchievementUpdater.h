#pragma once
// The one way game code adds progress to an achievement: Add(name, progress) raises the progress stored
// under the goal's name (no upper bound: it keeps counting past the target). The panel that shows the goals,
// their completion and the claim button reads that stored progress; until a scene holds one, Add only
// stores.
#include <string_view>

namespace tc {

class AchievementUpdater {
 public:
  // Made on first use; it belongs to no scene object, so it lives for the process.
  static AchievementUpdater& Instance();

  void Add(std::string_view name, float progress);

  int UpdatedItemIndex = 0;  // the panel's row last updated
};

}  // namespace tc
