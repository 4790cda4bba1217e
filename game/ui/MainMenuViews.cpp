/*
 * Each frame the shown panels are tested in a fixed order, the store first, and the first match
 * decides the camera's target.
 */
#include "game/ui/MainMenuViews.h"

#include "engine/core/GameObject.h"
#include "game/camera/MainMenuCamera.h"
#include "game/ui/HudShow.h"

namespace tc {

Transform* MainMenuViews::Pick() const {
  if (hud::IsShown(storePannel)) return storeView.Get();
  if (hud::IsShown(settingPannel) || hud::IsShown(achivement) || hud::IsShown(lostDataPannel)) {
    return settingsView.Get();
  }
  if (hud::IsShown(mainMenu)) return mainView.Get();
  return modeView.Get();
}

void MainMenuViews::Update() {
  if (!camera) return;
  // An unassigned placement leaves the camera on its previous target.
  if (Transform* view = Pick()) camera->target = view;
}

}  // namespace tc
