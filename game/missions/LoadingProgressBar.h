#pragma once
// The loading scene's bar: during the loading scene's wait it creeps to a third, then the rest follows the
// background load's progress, so the player sees it move from the first frame.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class LoadingScene;
class UiImage;

class LoadingProgressBar : public Behaviour {
  TC_COMPONENT(LoadingProgressBar)

 public:
  Ref<LoadingScene> loading;
  Ref<UiImage> bar;

  void Update() override;

 private:
  float waited_ = 0;  // s before the load began
};

}  // namespace tc
