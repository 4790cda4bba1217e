#pragma once
// Walks a character round a circle through its motor, at a walk, a run or a sprint, jumping now and then,
// or stands and throws punches. The motor and the animator's punch flags are the seams a street walker
// drives; the circle stands in for a route until people walk the navigation mesh.
#include "engine/core/Behaviour.h"
#include "engine/math/MathTypes.h"

namespace tc {

class CircleWalker : public Behaviour {
  TC_COMPONENT(CircleWalker)

 public:
  Vector3 center{0, 0, 0};    // m, of the circle
  float radius = 6;           // m
  float pace = 0.5f;          // length of the motor's move vector: 0.5 walks, 1 runs
  float speedMultiplier = 1;  // the motor's move-speed multiplier (above 1: sprinting)
  float jumpEvery = 0;        // s between jumps, 0 for none
  bool boxer = false;         // stands still and punches
  float punchEvery = 1.6f;    // s between a boxer's punches

  // One punch now (a HUD's punch button).
  void Punch();

  void FixedUpdate() override;
  void Update() override;

 private:
  float clock_ = 0;         // s
  float nextJump_ = 0;      // s
  float punchTimer_ = 0;    // s the punch bool stays held
  float nextPunch_ = 0.5f;  // s
  bool secondHand_ = false;
};

}  // namespace tc
