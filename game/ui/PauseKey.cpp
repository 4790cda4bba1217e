/*
 * Polls for the press and forwards it to the HUD as a named button click; after a loss or a win it
 * does nothing.
 */
#include "game/ui/PauseKey.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/core/GlobalConstant.h"
#include "game/ui/GameUI.h"

namespace tc {

void PauseKey::Update() {
  if (!Input::GetButtonDown("Cancel")) return;
  GameUI* ui = hud ? hud.Get() : GetComponent<GameUI>();
  if (!ui || GlobalConstant::isGameOver || GlobalConstant::isGameSuccess) return;
  const GameObject* pause = ui->panels.pausePannel.Get();
  // Checked first, so with both panels active the press resumes.
  if (pause && pause->activeSelf()) {
    ui->btnClick("btnResume");
  } else if (ui->panels.mainPannel && ui->panels.mainPannel->activeSelf()) {
    ui->btnClick("btnPause");
  }
}

}  // namespace tc
