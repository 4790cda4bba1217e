#pragma once
// The character motor shared by the hero and the people on foot. Its driver (player input or AI) calls
// Move(move, crouch, jump) once per physics step:
//   - move is a world-space direction of length up to 1 (longer vectors are clamped to 1); the motor turns
//     the character toward it and walks it by the gait, scaled by m_MoveSpeedMultiplier;
//   - jump lifts it (m_JumpPower) only while grounded; in the air extra gravity pulls it down
//     (m_GravityMultiplier × world gravity in all);
//   - crouch shrinks the capsule while nothing overhead prevents standing back up.
// The motor keeps the animator parameters "Forward", "Turn", "Crouch", "OnGround", "Jump" and "JumpLeg"
// when the object has an Animator. The gait speed then comes from the animation (the animator's root
// velocity); without an animator, or with one whose clips carry no movement, from m_RunSpeed.
//
// Body: a CapsuleCollider on a Rigidbody with its rotation locked, both found on the object (created on
// Awake when missing). Small steps and kerbs up to m_StepHeight are climbed by lifting the body onto them.
// While other code holds the body kinematic (driving, ragdoll) the motor touches neither its velocity nor
// its forces and takes up walking again once the body is dynamic.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace tc {

class Animator;
class CapsuleCollider;
class FootstepSounds;
class Rigidbody;
struct RaycastHit;

class ThirdPersonCharacter : public Behaviour {
  TC_COMPONENT(ThirdPersonCharacter)

 public:
  // Designer tuning; callers write m_MoveSpeedMultiplier every step.
  float m_MovingTurnSpeed = 360;       // degrees/s at full forward
  float m_StationaryTurnSpeed = 180;   // degrees/s standing
  float m_JumpPower = 6;               // m/s, upward speed at take-off
  float m_GravityMultiplier = 2;       // × world gravity while airborne
  float m_MoveSpeedMultiplier = 1;     // × gait speed
  float m_AnimSpeedMultiplier = 1;     // × animator playback speed on the ground
  float m_RunSpeed = 4;                // m/s at Forward 1 when the animation gives no speed
  float m_CrouchSpeedFactor = 0.5f;    // × gait speed while crouching
  float m_GroundCheckDistance = 0.3f;  // m below the soles that still counts as ground
  float m_StepHeight = 0.35f;          // m, highest kerb climbed without jumping
  float m_RunCycleLegOffset = 0.2f;    // fraction of the locomotion cycle where the left foot leads
  uint32_t m_GroundLayers = 0xFFFFFFFFu;

  void Awake() override;

  void Move(Vector3 move, bool crouch, bool jump);

  bool isGrounded() const { return grounded_; }
  bool isCrouching() const { return crouching_; }
  float forwardAmount() const { return forwardAmount_; }
  float turnAmount() const { return turnAmount_; }  // radians toward the move, in the character's frame
  Vector3 groundNormal() const { return groundNormal_; }

 private:
  void FindParts();
  void CheckGround();
  void Turn(float dt);
  void ApplyGait(float dt);
  void ClimbStep(const Vector3& direction);
  void HandleAirborne();
  void HandleGrounded(bool crouch, bool jump);
  void ScaleCapsule(bool crouch);
  void UpdateAnimator(float dt, float moveLength);
  // The nearest hit along the ray that is not part of this character.
  bool Cast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit) const;
  bool bodyIsDynamic() const;

  Ref<Rigidbody> body_;
  Ref<CapsuleCollider> capsule_;
  Ref<Animator> animator_;
  Ref<FootstepSounds> footsteps_;

  bool grounded_ = true;
  bool crouching_ = false;
  float forwardAmount_ = 0;
  float turnAmount_ = 0;  // radians
  Vector3 groundNormal_{0, 1, 0};
  float groundCheck_ = 0.3f;           // m, the distance of the next check (shortened just after a jump)
  float capsuleHeight_ = 1.8f;         // m, standing
  Vector3 capsuleCenter_{0, 0.9f, 0};  // m, standing
  Vector3 lastMove_{0, 0, 0};          // world, clamped
};

}  // namespace tc
