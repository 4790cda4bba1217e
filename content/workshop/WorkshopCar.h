#pragma once
// A box car that laps a circle in the workshop's square, to show what a driven car leaves behind: tyre marks
// (the game's Skidmarks ring, a dynamic mesh rebuilt from vertex arrays as it goes), wheel smoke whose
// emission eases with the car's speed, and a 3D engine loop whose pitch follows it. It has no physics; it
// only moves.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace tc {

class AudioSource;
class ParticleSystem;
class Skidmarks;

class WorkshopCar : public Behaviour {
  TC_COMPONENT(WorkshopCar)

 public:
  Vector3 center{0, 0, 0};   // m, of the circle
  float radius = 9;          // m
  float topSpeed = 14;       // m/s
  float smokeAmount = 0.7f;  // 0..1, scales the smoke (the HUD slider)
  Ref<ParticleSystem> smoke;
  Ref<AudioSource> engineSound;
  Ref<Skidmarks> skid;  // the marks its rear tyres lay down

  float lap() const { return lap_; }      // 0..1 round the circle
  float speed() const { return speed_; }  // m/s

  void Update() override;

 private:
  float angle_ = 0;  // radians round the circle
  float lap_ = 0;
  float speed_ = 0;
  float time_ = 0;                      // s since start
  int leftMark_ = -1, rightMark_ = -1;  // the open strips of the rear tyres
};

}  // namespace tc
