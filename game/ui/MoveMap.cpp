#include "game/ui/MoveMap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/ui/GameUI.h"

namespace tc {

// Taken on waking rather than at Start: the first switch-on (OnEnable) comes before Start and already
// needs the start height.
void MoveMap::Awake() {
  Selectable::Awake();
  if (bigMapView) currentStartPosition = bigMapView->transform()->position();
}

void MoveMap::OnEnable() {
  Camera* view = bigMapView.Get();
  GameObject* icon = GameUI::instPlayerIcon.Get();
  if (!view || !icon) return;
  const Vector3 at = icon->transform()->position();
  view->transform()->SetPosition({at.x, currentStartPosition.y, at.z});
}

bool MoveMap::OnPointerDown(const UiPointerEvent& event) {
  Selectable::OnPointerDown(event);
  if (bigMapView) offset = bigMapView->transform()->position();
  curScreenPoint = {0, 0, 0};
  return true;
}

void MoveMap::OnPointerDrag(const UiPointerEvent& /*event*/) {
  curScreenPoint += Vector3(-Input::GetAxis("Mouse X"), 0, -Input::GetAxis("Mouse Y")) * kDragSpeed;
  if (bigMapView) bigMapView->transform()->SetPosition(offset + curScreenPoint);
}

}  // namespace tc
