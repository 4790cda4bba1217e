#pragma once
// Keeps a map camera's viewport on a HUD frame, so the mini map sits exactly inside its frame whatever the
// screen's size and safe area.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class Camera;

class MapViewportFrame : public Behaviour {
  TC_COMPONENT(MapViewportFrame)

 public:
  Ref<Camera> view;

  void LateUpdate() override;
};

}  // namespace tc
