#pragma once
// The hero's four magic effects as templates, in the caster's numbering: 0 the magic ball, 1 the laser,
// 2 area attack 1 (the ground slam), 3 area attack 2 (the nova). Each is a tree of glowing particle
// emitters with the companions that make it hurt:
//   ball    a violet orb with a trail that flies 24 m in 2 s and bursts there; the burst blows bodies
//           away (ExplosionForce) as its area damage fires (ParticleCollisionController, kBallRadius)
//   laser   a red beam kLaserLength long with sparks running down it; at its tip a blast (ExplosionForce)
//           at once and the area damage at 2 s (kLaserTipRadius)
//   area 1  an orange shock ring along the ground with dust and embers, resting at kSlamRadius, which is
//           also the reach of its damage
//   area 2  a cyan sphere of light from the chest, resting at kNovaRadius, the reach of its damage
// Effects are built to play from the moment a copy of the template wakes; the caster keeps the templates
// under a switched-off holder so that they never play themselves.
#include <array>

namespace tc {

class GameObject;
class Transform;

class MagicEffects {
 public:
  static constexpr int kCount = 4;
  static constexpr float kBallRadius = 3;      // m
  static constexpr float kBallSpeed = 12;      // m/s
  static constexpr float kLaserLength = 30;    // m
  static constexpr float kLaserTipRadius = 3;  // m
  static constexpr float kSlamRadius = 10;     // m
  static constexpr float kNovaRadius = 8;      // m
  static constexpr float kNovaHeight = 1.2f;   // m above the ground: its ground ring is drawn this far down

  static GameObject* Ball(Transform* parent);
  static GameObject* Laser(Transform* parent);
  static GameObject* AreaAttack1(Transform* parent);
  static GameObject* AreaAttack2(Transform* parent);
  // The four, indexed as above.
  static std::array<GameObject*, kCount> Build(Transform* parent);
};

}  // namespace tc
