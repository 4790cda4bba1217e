#pragma once
// WheelCollider: one wheel of a vehicle, simulated by us on a ray cast. It belongs to the nearest Rigidbody
// on its object or above it and pushes that body; it has no collision shape of its own.
//
// Geometry. The mount point is the object's position plus center (local). The suspension runs from there
// (fully compressed: wheel centre at the mount point) down the object's up axis by suspensionDistance (fully
// extended). Each step one ray goes down from the mount point, suspensionDistance + radius long, against the
// layers the wheel's layer collides with, ignoring the wheel's own body and triggers; the wheel touches the
// ground where it hits.
//
// Suspension. Extension e (m) = hit distance − radius, clamped to 0..suspensionDistance. The spring is
// relaxed at targetPosition × suspensionDistance of extension (1: relaxed at full extension, a plain spring
// that carries the load from there; 0.5: relaxed half way). The load (N) is
//     spring × (targetPosition × suspensionDistance − e) + damper × compression speed,  >= 0
// with spring in N/m, damper in N·s/m and the compression speed (m/s, + closing) taken along the ground
// normal. Pushed past full compression, the wheel meets a bump stop ten times as stiff and as damped. The
// ground pushes the body with the load along its normal, at the contact point.
//
// Slip (m/s). At the contact the tyre rolls along forwardDir (the object's forward turned by steerAngle
// about its up axis, laid into the ground plane); sidewaysDir is to its right. With v the velocity of the
// body's material at the contact relative to the ground under it (a moving ground body's motion taken out):
//     forward slip  = ω × radius − v · forwardDir   (+ wheelspin when driving, − when braking; −speed locked)
//     sideways slip = v · sidewaysDir              (the contact patch sliding sideways)
// Both are reported as they stand at the end of the step, after the tyre forces acted.
//
// Tyre forces (N). Each direction's friction curve turns slip into a grip coefficient μ (force per load, see
// WheelFrictionCurve: capped at 1, times stiffness), so a tyre passes at most μ × load: grip rises with the
// load and is limited, and dividing stiffness down lets the tyre slide. The force is solved implicitly over
// the step (it is the curve's force at the slip it leaves behind), so stiff tyres grip without jitter and
// never push the slip past zero; the wheels of a body are solved together over a few passes. Where the two
// directions together exceed the friction ellipse (forward peak × load by sideways peak × load) both are
// scaled back onto it: a locked or spinning wheel holds less sideways. Below 0.5 m/s of ground speed at
// the contact the tyre sticks like static friction (up to its peak grip), so a parked car stays put on a
// slope.
//
// Wheel spin. The wheel is a solid disc: spin inertia ½ × mass × radius² (kg·m²). motorTorque (N·m, +
// forward) spins it up; brakeTorque (N·m) plus a rolling resistance of 0.015 × load × radius oppose the
// spin and hold the wheel still when strong enough; the tyre's forward force acts back on it.
// rpm = ω × 60 / 2π.
//
// Sleep. Wheels do not keep their body awake: at rest it falls asleep as any body does, and its wheels then
// cast nothing and keep their last contact until it wakes (a hit, a push, a velocity set, or a motorTorque
// on one of its wheels, which wakes it itself).
//
// A disabled wheel, or one on an inactive object, exerts nothing and reports no contact. A wheel on a
// kinematic body or without a body reports its contact but exerts nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/physics/WheelFrictionCurve.h"
#include "engine/physics/WheelHit.h"

namespace tc {

class Rigidbody;

struct SuspensionSpring {
  float spring = 30000;         // N/m
  float damper = 3000;          // N·s/m
  float targetPosition = 0.5f;  // 0..1 of the travel, see WheelCollider
};

class WheelCollider : public Behaviour {
  TC_COMPONENT(WheelCollider)

 public:
  static constexpr float kRollingResistance = 0.015f;  // rolling resistance coefficient (force / load)

  WheelCollider();
  ~WheelCollider() override;

  // --- set-up (read every step) ---
  Vector3 center{0, 0, 0};          // m, local: the mount point
  float radius = 0.35f;             // m
  float mass = 20;                  // kg
  float suspensionDistance = 0.2f;  // m
  SuspensionSpring suspensionSpring;
  WheelFrictionCurve forwardFriction;
  WheelFrictionCurve sidewaysFriction;

  // --- driving (read every step) ---
  float motorTorque = 0;  // N·m
  float brakeTorque = 0;  // N·m, >= 0
  float steerAngle = 0;   // degrees about the object's up axis; + turns the wheel toward the object's +X

  // --- state of the last step ---
  float rpm() const;                                              // revolutions per minute, + rolling forward
  float angularVelocity() const { return run_.angularVelocity; }  // rad/s
  bool isGrounded() const { return run_.grounded; }
  // False (and hit untouched) when the wheel touched nothing.
  bool GetGroundHit(WheelHit& hit) const;
  // m of suspension extension, 0..suspensionDistance (fully extended while airborne).
  float extension() const { return run_.extension; }
  // Where the wheel's model goes: centre on the suspension, turned by steering and rolled by its spin.
  void GetWorldPose(Vector3& position, Quaternion& rotation) const;
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsAccess;

  // Engine state, reset in copies.
  struct Run {
    Run() = default;
    Run(const Run&) {}
    Run& operator=(const Run&) { return *this; }
    float angularVelocity = 0;  // rad/s
    float rollAngle = 0;        // rad, wrapped to 0..2π
    float extension = 0;        // m
    bool grounded = false;
    bool registered = false;
    WheelHit hit;
    float hitDistance = 0;  // m along the ray
    Ref<Rigidbody> body;    // the owner found last step, checked every step
  };
  Run run_;
};

}  // namespace tc
