#pragma once
// The intro's skip button: shown only from the second visit of the intro on (the first-run flag is set
// once the game has been reached); pressing it stops the cut-scene and fills the loading bar like the
// intro's own loader (IntroLoading.h).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class CutscenePlayer;
class GameObject;
class UiImage;

class SkipButtonControl : public Behaviour {
  TC_COMPONENT(SkipButtonControl)

 public:
  Ref<GameObject> skipButton;
  bool isLoading = false;
  Ref<UiImage> loagingBar;  // fill 0..1
  Ref<GameObject> loadingPannel;
  Ref<CutscenePlayer> timeline;

  void Start() override;
  void Update() override;
  void LoadScene();
};

}  // namespace tc
