#pragma once
// The store's preview stand: a turntable far below the menu's backdrop with one model per catalogue item
// (switched off; the store shows the highlighted one), its own lamp and a camera that draws it into the
// left part of the screen over the menu. A vehicle is the player's car (or bike) itself with only its drawn
// parts left; the guns are stand-in shapes; a character is the hero's rig in the character's outfit.
#include <vector>

#include "engine/math/MathTypes.h"

namespace tc {

class Camera;
class GameObject;
struct Catalogue;

struct StorePreviews {
  GameObject* stand = nullptr;  // root: the turntable, the lamp and the camera; off while the store is closed
  Camera* camera = nullptr;
  std::vector<GameObject*> vehicles;
  std::vector<GameObject*> guns;
  std::vector<GameObject*> characters;

  static constexpr float kTurnSpeed = 30;          // degrees per second
  static inline const Vector3 kPlace{0, -400, 0};  // m: out of sight of every menu camera

  static StorePreviews Build(const Catalogue& catalogue);
};

}  // namespace tc
