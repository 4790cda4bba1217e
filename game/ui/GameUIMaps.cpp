// GameUI: the mini map that follows the hero and the big map that takes over the screen.
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "game/core/GlobalConstant.h"
#include "game/ui/GameUI.h"
#include "game/ui/HudShow.h"

namespace tc {

// Needs both the hero and the map plane; without either, icon and view stay where they were.
// Heights count from the plane, not the hero, so the view at 10 stays above the icon at 5 even
// when the hero climbs.
void GameUI::ShowMiniMapUI() {
  if (!player || !mapUI.mapPlane) return;
  const Vector3 at = player->position();
  const float ground = mapUI.mapPlane->position().y;
  if (mapUI.playerIcon) {
    Transform* icon = mapUI.playerIcon->transform();
    // The 90 degree pitch lays the icon flat, and only the hero's heading is taken over.
    icon->SetRotation(Quat::Euler(90, Quat::EulerAngles(player->rotation()).y, 0));
    icon->SetPosition({at.x, ground + 5, at.z});
  }
  if (Camera* view = mapUI.miniMapView.Get()) {
    const float yaw = camera ? Quat::EulerAngles(camera->rotation()).y : 0;
    view->transform()->SetRotation(Quat::Euler(90, yaw + 180, 0));
    view->transform()->SetPosition({at.x, ground + 10, at.z});
  }
}

void GameUI::ShowBigMap(bool active) {
  GlobalConstant::isPause = active;
  // Runs on opening and on closing, so a map moved while open starts from its first position next
  // time.
  if (Camera* map = mapUI.bigMapView.Get()) map->transform()->SetPosition(curPosBigMap);
  hud::SetShown(mapUI.bigMapViewCamera, active);
  hud::SetShown(panels.bigMap, active);
  hud::SetShown(panels.miniMap, !active);
  hud::SetShown(panels.tachometer, !active);
  hud::SetShown(panels.playerControl, !active);
  hud::SetShown(panels.vehicleControl, !active);
  hud::SetShown(panels.Staminapannel, !active);
}

void GameUI::MapSize(float value) {
  // Sizes are negative, so a positive value zooms in: -400 plus 50 gives -350. The bounds are
  // applied in UpdateBigMap.
  if (Camera* map = mapUI.bigMapView.Get()) map->orthographicSize += value;
}

bool GameUI::UpdateBigMap() {
  if (!hud::IsShown(panels.bigMap)) return false;
  if (Camera* map = mapUI.bigMapView.Get()) {
    // A size of -900 comes back as -783, and -100 as -200.
    map->orthographicSize = Mathf::Clamp(map->orthographicSize, kBigMapSizeMin, kBigMapSizeMax);
  }
  return true;
}

}  // namespace tc
