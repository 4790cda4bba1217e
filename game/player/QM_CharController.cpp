/*
 * Update reads input, finds the surface and moves the transform, while FixedUpdate pulls the body
 * along the up that Update last eased. A wall jump takes over through the jumping flag: Update
 * returns early, the body is kinematic and a coroutine sets the pose. EndWallJump hands control
 * back, both on landing and when the component is disabled midway.
 */
#include "game/player/QM_CharController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "kits/touch/CrossPlatformInput.h"

namespace tc {
namespace {

constexpr float kWallClearance = 0.5f;  // m above the wall the wall jump lands the soles, to drop onto it

// The rotation whose up is `up` and whose forward keeps as close as it can to the character's heading:
// forward = right x up, as the character's right stays put while its up swings.
Quaternion UprightOn(const Vector3& right, const Vector3& up) {
  // Right (1, 0, 0) with up (0, 1, 0) gives forward (0, 0, 1); swapping the operands would turn
  // the character round.
  return Quat::LookRotation(Vec3::Cross(right, up), up);
}

}  // namespace

void QM_CharController::Awake() {
  myTransform = transform();
  myNormal = transform()->up();
  rbody = GetComponent<Rigidbody>();
  if (Rigidbody* body = rbody.Get()) {
    body->SetFreezeRotation(true);
    // The character's own gravity replaces the world's.
    body->SetUseGravity(false);
  }
  if (!boxCollider) boxCollider = GetComponent<BoxCollider>();
  // A box 2 m high centred 0.9 m above the origin gives 1 - 0.9 = 0.1 m.
  if (BoxCollider* box = boxCollider.Get()) distGround = box->size().y / 2 - box->center().y;
}

void QM_CharController::FixedUpdate() {
  Rigidbody* body = rbody.Get();
  if (!body) return;
  body->AddForce(-gravity * body->mass() * myNormal, ForceMode::Force);
}

void QM_CharController::Update() {
  if (jumping || !myTransform) return;
  Transform* self = myTransform.Get();
  const float dt = Time::deltaTime();
  if (Input::GetButtonDown("Jump")) Jump();
  // Jump may just have started a wall jump, whose routine now owns the pose.
  if (jumping) return;

  self->Rotate(Quat::AngleAxis(CrossPlatformInput::GetAxis(turnAxis) * turnSpeed * dt, Vec3::Up()),
               Space::Self);
  FindGround();
  // At 60 frames a second each frame covers about a sixth of the remaining way.
  myNormal = Vec3::Normalized(Vec3::Lerp(myNormal, surfaceNormal, lerpSpeed * dt));
  const Quaternion wanted = UprightOn(self->right(), myNormal);
  self->SetRotation(Quat::Lerp(self->rotation(), wanted, lerpSpeed * dt));
  self->Translate(Vector3(0, 0, CrossPlatformInput::GetAxis(walkAxis) * moveSpeed * dt), Space::Self);
}

void QM_CharController::FindGround() {
  const Vector3 origin = myTransform->position();
  // Saved before the ray overwrites it: the edge search below runs only in the frame the ground is
  // lost.
  const bool wasGrounded = isGrounded;
  RaycastHit hit;
  if (Physics::Raycast(origin, -myNormal, hit)) {
    isGrounded = hit.distance <= distGround + deltaGround;
    surfaceNormal = hit.normal;
  } else {
    isGrounded = false;
    surfaceNormal = Vec3::Up();
  }
  if (isGrounded || !wasGrounded) return;
  // Just walked off: look back under the soles for the face of the edge that was crossed, whichever way
  // the character was going.
  const Vector3 soles = origin - myNormal * (distGround + deltaGround);
  const Vector3 forward = myTransform->forward();
  for (const Vector3& back : {-forward, forward}) {
    RaycastHit edge;
    // Only a face tilted more than 60 degrees from the current up counts as a side: a square edge
    // gives 0 and passes, a 30 degree slope gives 0.87 and does not.
    if (Physics::Raycast(soles, back, edge, edgeReach) && Vec3::Dot(edge.normal, myNormal) < 0.5f) {
      isGrounded = true;
      surfaceNormal = edge.normal;
      return;
    }
  }
}

void QM_CharController::Jump() {
  if (jumping || !myTransform) return;
  RaycastHit hit;
  // The wall is tried first and without a ground check, so a wall jump can also start in mid-air.
  if (Physics::Raycast(myTransform->position(), myTransform->forward(), hit, jumpRange)) {
    JumpToWall(hit.point, hit.normal);
  } else if (isGrounded) {
    if (Rigidbody* body = rbody.Get()) body->SetVelocity(body->velocity() + jumpSpeed * myNormal);
  }
}

void QM_CharController::JumpToWall(const Vector3& point, const Vector3& normal) {
  if (!myTransform) return;
  jumping = true;
  if (Rigidbody* body = rbody.Get()) body->SetKinematic(true);
  Transform* self = myTransform.Get();
  // With distGround at 0.5 the origin ends 1 m out from the wall.
  wallJump_ = StartCoroutine(WallJump(self->position(), self->rotation(),
                                      point + normal * (distGround + kWallClearance),
                                      UprightOn(self->right(), normal), normal));
}

Routine QM_CharController::WallJump(Vector3 fromPosition, Quaternion fromRotation, Vector3 toPosition,
                                    Quaternion toRotation, Vector3 normal) {
  float t = 0;
  while (true) {
    // The elapsed seconds also serve as the fraction of the way, so near and far walls both take
    // one second.
    t += Time::deltaTime();
    if (Transform* self = myTransform.Get()) {
      self->SetPositionAndRotation(Vec3::Lerp(fromPosition, toPosition, t),
                                   Quat::Slerp(fromRotation, toRotation, t));
    }
    if (t >= 1) break;
    co_await NextFrame{};
  }
  EndWallJump(normal);
}

void QM_CharController::EndWallJump(const Vector3& normal) {
  // Set before the body turns dynamic, so gravity pulls toward the new wall from the first step.
  myNormal = normal;
  if (Rigidbody* body = rbody.Get()) body->SetKinematic(false);
  jumping = false;
}

void QM_CharController::OnDisable() {
  if (!jumping) return;
  // Stopped first, so the routine cannot go on moving a character that has been handed back.
  StopCoroutine(wallJump_);
  EndWallJump(transform()->up());
}

}  // namespace tc
