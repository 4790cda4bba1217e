#pragma once
// A box car that laps a circle in the workshop's square, to show what a driven car leaves behind: a skid
// strip (a dynamic mesh rebuilt from vertex arrays as it goes), wheel smoke whose emission eases with the
// car's speed, and a 3D engine loop whose pitch follows it. It has no physics; it only moves.
#include <deque>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/render/Mesh.h"

namespace tc {

class AudioSource;
class ParticleSystem;

class WorkshopCar : public Behaviour {
  TC_COMPONENT(WorkshopCar)

 public:
  Vector3 center{0, 0, 0};   // m, of the circle
  float radius = 9;          // m
  float topSpeed = 14;       // m/s
  float smokeAmount = 0.7f;  // 0..1, scales the smoke (the HUD slider)
  Ref<ParticleSystem> smoke;
  Ref<AudioSource> engineSound;
  MeshPtr skid;  // the strip the car lays down, shared with its renderer

  float lap() const { return lap_; }      // 0..1 round the circle
  float speed() const { return speed_; }  // m/s

  void Update() override;

 private:
  static constexpr size_t kSkidPoints = 120;   // points kept along the strip
  static constexpr float kSkidSpacing = 0.5f;  // m between them
  static constexpr float kSkidWidth = 0.25f;   // m, one tyre's mark

  void LaySkid(const Vector3& rearLeft, const Vector3& rearRight);
  void RebuildSkid();

  float angle_ = 0;  // radians round the circle
  float lap_ = 0;
  float speed_ = 0;
  float time_ = 0;  // s since start
  std::deque<Vector3> left_, right_;
};

}  // namespace tc
