#pragma once
// The intro's loader run when its cut-scene ends: it pauses the cut-scene whenever its object is enabled,
// and LoadScene() shows the loading panel, hides the skip button and fills the bar (IntroLoading.h).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class CutscenePlayer;
class GameObject;
class UiImage;

class LevelLoader : public Behaviour {
  TC_COMPONENT(LevelLoader)

 public:
  bool isLoading = false;
  Ref<UiImage> loagingBar;  // fill 0..1
  Ref<GameObject> loadingPannel;
  Ref<CutscenePlayer> timeline;
  Ref<GameObject> SkipButton;

  void OnEnable() override;
  void Update() override;
  void LoadScene();
};

}  // namespace tc
