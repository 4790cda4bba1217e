/*
 * Converts the frame's corners from screen pixels to fractions of the screen and writes them to
 * the camera every frame.
 */
#include "game/ui/MapViewportFrame.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace tc {

void MapViewportFrame::LateUpdate() {
  Camera* camera = view.Get();
  const RectTransform* frame = gameObject()->GetComponent<RectTransform>();
  UiSystem* ui = UiSystem::Find();
  if (!camera || !frame || !ui || !frame->hasLayout()) return;
  const Vector2 screen = ui->screenSizePx();
  if (screen.x <= 0 || screen.y <= 0) return;
  Vector2 corners[4];
  frame->GetScreenCorners(corners);
  Vector2 lo = corners[0], hi = corners[0];
  for (const Vector2& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  // Left, bottom, width, height: a frame spanning 1500 to 1900 px on a 2000 px wide screen gives x
  // 0.75 and width 0.2.
  camera->rect = {lo.x / screen.x, lo.y / screen.y, (hi.x - lo.x) / screen.x, (hi.y - lo.y) / screen.y};
}

}  // namespace tc
