#pragma once
// The menu's 3D backdrop: a street corner of the city at dusk (buildings with lit windows, a pavement, two
// street lamps, a glowing sky), the hero standing beside his car on a slowly turning stand, and a security
// camera on a pole that follows the menu camera. Each menu screen has a camera placement of its own.
#include "engine/math/MathTypes.h"

namespace tc {

class GameObject;
class Transform;

struct MenuBackdrop {
  GameObject* envo = nullptr;         // the whole backdrop, switched on by the menu
  Transform* turntable = nullptr;     // turns the car
  Transform* hero = nullptr;          // the hero standing by the stand
  Transform* heroHead = nullptr;      // turns toward the camera
  Transform* watcher = nullptr;       // the security camera's head
  Transform* mainView = nullptr;      // camera placements: main menu
  Transform* modeView = nullptr;      // mode and level screens
  Transform* settingsView = nullptr;  // settings and the other modal cards
  Transform* storeView = nullptr;     // the store

  static MenuBackdrop Build(Transform* parent = nullptr);
};

}  // namespace tc
