#pragma once
// The big map's touch surface: the map opens centred on the player's icon and follows the finger while it
// drags, with no bound on how far.
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/ui/Selectable.h"

namespace tc {

class Camera;

class MoveMap : public Selectable {
  TC_COMPONENT(MoveMap)

 public:
  static constexpr float kDragSpeed = 25;  // m of map per unit of the pointer axes

  Ref<Camera> bigMapView;
  Vector3 offset{0, 0, 0};                // m, the camera's position when the finger went down
  Vector3 currentStartPosition{0, 0, 0};  // m, the camera's position at start
  Vector3 curScreenPoint{0, 0, 0};        // m dragged since the finger went down

  bool IsRaycastable() const override { return true; }
  bool WantsDrag() const override { return true; }
  bool OnPointerDown(const UiPointerEvent& event) override;
  void OnPointerDrag(const UiPointerEvent& event) override;

  void Awake() override;
  void OnEnable() override;
};

}  // namespace tc
