#pragma once
// The hero on foot, ready to drop into a scene: the humanoid rig with the jet pack, his two animators (the
// body's and the jet pack's), the character motor with its footsteps, capsule and rigid body, the input
// controller with one gun model and muzzle flash per gun number, the gym equipment, the swimming sound and
// the feet's water trigger. Tag "Player", layer 8. Build runs one Add... step per part (HeroPrefab.cpp);
// a new controller on the hero (rope, magic) comes as a step of its own.
#include <array>

#include "engine/math/MathTypes.h"

namespace tc {

class GameObject;
class Transform;

// One entry of the hero's gun catalogue, indexed by gun number.
struct HeroGun {
  const char* name;
  float fireRate;  // s between shots
  bool pistol;     // aimed one-handed
};

class HeroPrefab {
 public:
  static constexpr std::array<HeroGun, 4> kGuns = {{
      {"Pistol", 0.35f, true},
      {"Rifle", 0.12f, false},
      {"SMG", 0.08f, false},
      {"Shotgun", 0.8f, false},
  }};
  static constexpr int kGunCount = static_cast<int>(kGuns.size());

  // Gait multipliers: the clips walk at 1.5 m/s, run at 4 m/s and sprint at 7 m/s; these bring the hero
  // to about 1.65, 4.45 and 7.5 m/s.
  static constexpr float kNormalSpeed = 1.12f;
  static constexpr float kFastSpeed = 1.08f;

  // Builds the hero standing at position, facing +Z. The objects wake once everything is set.
  static GameObject* Build(const Vector3& position = Vector3(0), Transform* parent = nullptr);
};

}  // namespace tc
