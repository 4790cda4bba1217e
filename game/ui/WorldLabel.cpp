/*
 * Projects the raised target through the main camera into the parent's rectangle; if any of the
 * objects needed is absent, the graphic is hidden.
 */
#include "game/ui/WorldLabel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace tc {

void WorldLabel::LateUpdate() {
  Camera* camera = Camera::main();
  auto* rect = GetComponent<RectTransform>();
  Transform* parent = transform()->parent();
  auto* frame = parent ? parent->GetComponent<RectTransform>() : nullptr;
  bool seen = false;
  if (camera && rect && frame && target) {
    const Vector3 screen = camera->WorldToScreenPoint(target->position() + Vector3(0, height, 0));
    // Depth is tested before placing, as a point behind the camera still yields screen
    // coordinates.
    seen = screen.z > 0 && screen.z <= maxDistance;
    if (seen) {
      rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
      rect->anchoredPosition = frame->ScreenToLocal({screen.x, screen.y});
    }
  }
  if (graphic) graphic->SetEnabled(seen);
}

}  // namespace tc
