#pragma once
// The hero on foot, ready to drop into a scene: the humanoid rig with the jet pack, his two animators (the
// body's and the jet pack's), the character motor with its footsteps, capsule and rigid body, the input
// controller with one gun model and muzzle flash per gun number, the gym equipment, the swimming sound and
// the feet's water trigger. Tag "Player", layer 8. Build runs one Add... step per part (HeroPrefab.cpp);
// a new controller on the hero (rope, magic) comes as a step of its own.
#include "engine/math/MathTypes.h"

namespace tc {

class GameObject;
class Transform;

class HeroPrefab {
 public:
  // The gun models built here, by gun number; their names and fire rates are the catalogue's guns
  // (content/data/catalogue.json).
  static constexpr int kGunCount = 4;

  // Gait multipliers: the clips walk at 1.5 m/s, run at 4 m/s and sprint at 7 m/s; these bring the hero
  // to about 1.65, 4.45 and 7.5 m/s.
  static constexpr float kNormalSpeed = 1.12f;
  static constexpr float kFastSpeed = 1.08f;

  // Builds the hero standing at position, facing +Z. The objects wake once everything is set.
  static GameObject* Build(const Vector3& position = Vector3(0), Transform* parent = nullptr);
};

}  // namespace tc
