#pragma once
// The targets of the shooting levels: bottles on stands that shatter, the man with watermelons on his head
// (the watermelons break like bottles; the man must not be hit), and the level's plain projectile gun.
// Positions are local to the parent (m), yaws in degrees.
#include "engine/math/MathTypes.h"

namespace tc {

class GameObject;
class Transform;

class ShootingTargets {
 public:
  static constexpr int kWatermelons = 2;  // on the man's head, each a target

  // A bottle on a stand, tagged "Bottle", with its shattering glass and sound.
  static GameObject* Bottle(int number, Transform* parent, const Vector3& position);
  // The man, tagged "man", facing yaw, with kWatermelons targets on his head that appear a few seconds into
  // the level, and the failure notice shown when he is shot.
  static GameObject* WatermelonMan(Transform* parent, const Vector3& position, float yaw);
  // The keyboard's plain projectile gun (ShootingController), firing from the main camera.
  static GameObject* PlainGun(Transform* parent);
};

}  // namespace tc
