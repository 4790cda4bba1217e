/*
 * After the frame's updates, refreshes the HUD instruments currently in use, and leaves them alone
 * once the game is over.
 */
#include "game/ui/HudInstruments.h"

#include "engine/core/GameObject.h"
#include "game/core/GlobalConstant.h"
#include "game/npc/AIContoller.h"
#include "game/ui/GameUI.h"
#include "game/vehicles/VehicleCamera.h"

namespace tc {

void HudInstruments::LateUpdate() {
  if (!hud) hud = gameObject()->GetComponent<GameUI>();
  GameUI* ui = hud.Get();
  if (!ui || GlobalConstant::isGameOver) return;
  if (ui->panels.miniMap && ui->panels.miniMap->activeInHierarchy()) ui->ShowMiniMapUI();
  // The vehicle camera is reached through the traffic manager; without one, follow is null and the
  // vehicle instruments are skipped.
  AIContoller* traffic = AIContoller::manager.Get();
  VehicleCamera* follow = traffic ? traffic->vehicleCamera.Get() : nullptr;
  if (follow && follow->isActiveAndEnabled() && follow->target) ui->ShowVehicleUI();
}

}  // namespace tc
