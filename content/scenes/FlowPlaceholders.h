#pragma once
// Stand-ins for the menu and the intro until their real screens arrive: each does the one thing the flow
// between scenes needs from it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class LoadingScene;
class UiImage;

// Shows its caption for captionSeconds, then loads "GamePlay"; from then on the intro counts as seen.
class IntroPlaceholder : public Behaviour {
  TC_COMPONENT(IntroPlaceholder)

 public:
  IntroPlaceholder();

  float captionSeconds = 2;  // s

  void Start() override;
  void LoadGamePlay();
};

// Fills its bar with the loading scene's background-load progress.
class LoadingProgressBar : public Behaviour {
  TC_COMPONENT(LoadingProgressBar)

 public:
  Ref<LoadingScene> loading;
  Ref<UiImage> bar;

  void Update() override;
};

}  // namespace tc
