#pragma once
// A stand-alone character that walks on any surface, walls and ceilings included. It carries its own
// gravity along its current up (myNormal), eases that up toward the surface under it, turns and walks
// with two touch-layer axes and jumps with the engine's "Jump" button; facing a wall within jumpRange, the
// jump carries it onto the wall in one second. A character carries this or the hero's walking controller,
// never both. It lives with the hero's behaviours because it is one more way a character is driven by the
// player's input, and it shares nothing with the hero's locomotion.
//
// Set-up: a Rigidbody (its world gravity is switched off here and its rotation frozen: the controller
// turns the transform itself) and a BoxCollider whose centre sits less than half its height above the
// object's origin, so that distGround, the way from the origin to the soles, comes out positive.
//
// Per frame (Update), unless a wall jump is under way: the jump, the turn, the ground ray along -myNormal,
// myNormal easing toward the surface normal (kept at unit length, so the pull of the own gravity stays the
// same while it swings), the rotation easing toward that up, the step forward. Per physics step: the
// character's own gravity. Walking into a wall (a concave corner) stops the character against it; the
// jump, facing the wall, is the way onto it.
//
// Walking over a convex edge: the ground ray cast straight down from a character whose up is still the
// top face's misses the face it has just left and runs parallel to the side, so the side is never seen
// and the character would drop. So in the frame the ground goes missing right after standing on it, one
// short ray runs back under the soles (edgeReach) and takes the normal of the face it meets as the surface
// normal. Once the up has tipped a little toward that face, the ordinary ground ray finds the side itself
// and the character rolls round the edge onto it. This holds down to about 15 frames a second; at 10
// (lerpSpeed × frame time reaching 1) the up swings all the way in one frame, the box turns about its centre
// past the edge and the side can be lost.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/MathTypes.h"

namespace tc {

class BoxCollider;
class Rigidbody;
class Transform;

class QM_CharController : public Behaviour {
  TC_COMPONENT(QM_CharController)

 public:
  float moveSpeed = 6;       // m/s at full walk axis
  float turnSpeed = 90;      // degrees/s at full turn axis
  float lerpSpeed = 10;      // 1/s, how fast the normal and the rotation follow the surface
  float gravity = 10;        // m/s², the character's own gravity along -myNormal (force = gravity × mass)
  float deltaGround = 0.2f;  // m, tolerance of the ground test
  float jumpSpeed = 10;      // m/s added along the normal by an ordinary jump
  float jumpRange = 10;      // m, reach of the wall-jump ray
  float edgeReach = 0.6f;    // m, reach of the ray back under the soles that finds the face of an edge
  Ref<BoxCollider> boxCollider;
  // The touch-layer axes that turn and walk the character; a scene with a second character or a camera on
  // the usual axes gives it axes of its own.
  std::string turnAxis = "Horizontal";
  std::string walkAxis = "Vertical";

  // Worked out on creation and each frame.
  float distGround = 0;            // m, from the origin to the soles along -up
  Vector3 myNormal{0, 1, 0};       // the character's current up
  Vector3 surfaceNormal{0, 1, 0};  // of the surface under it, world up when there is none
  bool isGrounded = false;
  bool jumping = false;  // a wall jump is under way
  Ref<Transform> myTransform;
  Ref<Rigidbody> rbody;

  // The "Jump" button's work: a wall in front within jumpRange is jumped onto, otherwise a grounded
  // character jumps along its normal. Ignored during a wall jump.
  void Jump();
  // Carries the character onto the wall at point with the given normal over one second.
  void JumpToWall(const Vector3& point, const Vector3& normal);

  void Awake() override;
  // Cuts a wall jump short where it is (its routine would stop with the object anyway), so that the
  // character comes back dynamic and free to jump, its up the way it was turned.
  void OnDisable() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  void FindGround();
  Routine WallJump(Vector3 fromPosition, Quaternion fromRotation, Vector3 toPosition, Quaternion toRotation,
                   Vector3 normal);
  void EndWallJump(const Vector3& normal);

  RoutineHandle wallJump_{};
};

}  // namespace tc
