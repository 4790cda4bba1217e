#pragma once
// Points the menu camera at the backdrop placement of the screen in front: the store's stand while the
// store is open, a close view beside the hero behind the settings and other cards, the whole street on
// the mode and level screens, the hero and his car on the main menu.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class GameObject;
class MainMenuCamera;
class Transform;

class MainMenuViews : public Behaviour {
  TC_COMPONENT(MainMenuViews)

 public:
  Ref<MainMenuCamera> camera;
  Ref<GameObject> mainMenu;
  Ref<GameObject> storePannel;
  Ref<GameObject> settingPannel;
  Ref<GameObject> achivement;
  Ref<GameObject> lostDataPannel;
  Ref<Transform> mainView;
  Ref<Transform> modeView;
  Ref<Transform> settingsView;
  Ref<Transform> storeView;

  void Update() override;
  // The placement for the screens shown now.
  Transform* Pick() const;
};

}  // namespace tc
