/*
 * Computes the canvas scale and the root rectangle from a screen size and its insets. Both pass
 * the insets through the same filter, so they agree on the usable area, and neither stores its
 * result. Enabling and disabling the canvas adds it to and removes it from the UiSystem.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace tc {
namespace {

UiInsets UsedInsets(const Canvas& canvas, const UiInsets& insets) {
  return canvas.respectSafeArea ? insets : UiInsets{};
}

}  // namespace

float Canvas::ScaleFor(Vector2 screenPx, const UiInsets& insets) const {
  const UiInsets used = UsedInsets(*this, insets);
  // The floor of 1 px keeps the scale above zero when insets cover the screen; RootRectFor divides
  // by it.
  const float w = std::max(1.0f, screenPx.x - used.left - used.right);
  const float h = std::max(1.0f, screenPx.y - used.top - used.bottom);
  const float fx = referenceResolution.x > 0 ? w / referenceResolution.x : 1.0f;
  const float fy = referenceResolution.y > 0 ? h / referenceResolution.y : 1.0f;
  switch (scaleMode) {
    case CanvasScaleMode::ConstantPixelSize:
      return 1.0f;
    case CanvasScaleMode::MatchWidth:
      return fx;
    case CanvasScaleMode::MatchHeight:
      return fy;
    case CanvasScaleMode::MatchSmaller:
      // 1600x720 px without insets against 1280x720 gives 1.25 and 1.0, so 1.0 is used and the
      // root is 1600 units wide.
      return std::min(fx, fy);
  }
  return 1.0f;
}

UiRect Canvas::RootRectFor(Vector2 screenPx, const UiInsets& insets) const {
  const UiInsets used = UsedInsets(*this, insets);
  const float s = ScaleFor(screenPx, insets);
  return {used.left / s, used.bottom / s, std::max(0.0f, screenPx.x - used.left - used.right) / s,
          std::max(0.0f, screenPx.y - used.top - used.bottom) / s};
}

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() { UiSystem::Get().Register(this); }

void Canvas::OnDisable() {
  if (UiSystem* ui = UiSystem::Find()) ui->Unregister(this);
}

}  // namespace tc
