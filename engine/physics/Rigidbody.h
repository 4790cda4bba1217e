#pragma once
// Rigidbody: makes its object (and the colliders on it and below it) a simulated body.
//
// Units: mass kg, velocity m/s, angular velocity rad/s, forces N, torques N·m.
// - drag and angularDrag (1/s): each step the velocity is multiplied by 1 / (1 + drag × step time).
// - Kinematic bodies are moved by their transform or by MovePosition/MoveRotation and push dynamic bodies
//   out of the way; forces do not move them. Switching kinematic on or off keeps the body where it is and
//   stops it.
// - Moving a dynamic body's transform teleports it (its velocity is kept). MovePosition/MoveRotation on a
//   dynamic body do the same at the next step; on a kinematic body they sweep it there during the step.
// - Rotation locks act about the body's own axes (a bike with its forward axis locked cannot fall over
//   whichever way it faces). Locking an axis removes the spin about it.
// - The centre of mass defaults to the middle of the solid colliders (weighted by their volume) and can be
//   set; setting the value it already has costs nothing, so drive trains may set it every step.
// - Queries and rendering read the pose of the last step. With interpolation on, InterpolatedPosition/
//   Rotation blend the last two steps for a smooth picture between steps.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/MathTypes.h"

namespace tc {

class Collider;
namespace physics {
struct BodyState;
}  // namespace physics

enum class ForceMode {
  Force,           // N, spread over the next step: Δv = F / m × step time
  Acceleration,    // m/s², spread over the next step, mass ignored: Δv = a × step time
  Impulse,         // N·s, at once: Δv = J / m
  VelocityChange,  // m/s, at once, mass ignored
};

// Axes of the body's own frame about which it may not turn.
enum class RotationLock : uint8_t { None = 0, X = 1, Y = 2, Z = 4, All = 7 };
constexpr RotationLock operator|(RotationLock a, RotationLock b) {
  return static_cast<RotationLock>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool HasLock(RotationLock set, RotationLock axis) {
  return (static_cast<uint8_t>(set) & static_cast<uint8_t>(axis)) != 0;
}

class Rigidbody : public Behaviour {
  TC_COMPONENT(Rigidbody)

 public:
  Rigidbody() = default;
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  float mass() const { return mass_; }  // kg
  void SetMass(float mass);
  float drag() const { return drag_; }  // 1/s
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }  // 1/s
  void SetAngularDrag(float angularDrag);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);
  bool isKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic);
  bool interpolate() const { return interpolate_; }
  void SetInterpolate(bool interpolate) { interpolate_ = interpolate; }

  RotationLock rotationLocks() const { return locks_; }
  void SetRotationLocks(RotationLock locks);
  void SetFreezeRotation(bool freeze) { SetRotationLocks(freeze ? RotationLock::All : RotationLock::None); }

  // m, in the body's local space.
  Vector3 centerOfMass() const;
  void SetCenterOfMass(const Vector3& localCenter);
  // Back to the automatic centre of the colliders.
  void ResetCenterOfMass();
  Vector3 worldCenterOfMass() const;

  Vector3 velocity() const;
  void SetVelocity(const Vector3& velocity);
  Vector3 angularVelocity() const;  // rad/s, world axes
  void SetAngularVelocity(const Vector3& angularVelocity);
  // m/s of the body's material at a world point.
  Vector3 GetPointVelocity(const Vector3& worldPoint) const;

  // Pose of the last step (the transform's, unless game code moved it since).
  Vector3 position() const;
  Quaternion rotation() const;
  // alpha 0..1 blends from the pose before the last step to the pose after it; without interpolation it is
  // the pose after it.
  Vector3 InterpolatedPosition(float alpha) const;
  Quaternion InterpolatedRotation(float alpha) const;

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);
  // N·m (Force, Impulse: N·m·s) or rad/s² (Acceleration), rad/s (VelocityChange); world axes.
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  // A blast of strength power (in the mode's unit) from center: the body is pushed away from center along
  // the line from (center − upwardsModifier m straight down) to its centre of mass, with a strength that
  // falls linearly from power at the blast to 0 at radius (m), measured to the nearest point of the body's
  // colliders. Beyond radius nothing happens; a radius of 0 reaches everywhere at full strength.
  void AddExplosionForce(float power, const Vector3& center, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  bool IsSleeping() const;
  void WakeUp();
  void Sleep();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsAccess;

  void ApplyLinear(const Vector3& deltaVelocity, bool continuous);

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool interpolate_ = false;
  RotationLock locks_ = RotationLock::None;
  bool centerOfMassSet_ = false;
  Vector3 centerOfMass_{0, 0, 0};  // m, local; meaningful when centerOfMassSet_
  // Kept while the body is out of the world (not yet awake, or disabled); not copied.
  Vector3 velocity_{0, 0, 0};            // m/s
  Vector3 angularVelocity_{0, 0, 0};     // rad/s
  physics::BodyState* state_ = nullptr;  // owned by the world while the body is registered
};

}  // namespace tc
