#include "content/workshop/WorkshopCar.h"

#include <cmath>
#include <numbers>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/render/ParticleSystem.h"
#include "game/vehicles/Skidmarks.h"
#include "game/vehicles/WheelSkidmarks.h"

namespace tc {

void WorkshopCar::Update() {
  const float dt = Time::deltaTime();
  time_ += dt;
  // Speed swells and falls over a 12 s cycle so the smoke and the engine note have something to follow.
  const float wanted = topSpeed * (0.55f + 0.45f * std::sin(time_ * 2 * std::numbers::pi_v<float> / 12));
  speed_ = Mathf::MoveTowards(speed_, wanted, 6 * dt);
  angle_ += speed_ / radius * dt;
  const float turn = 2 * std::numbers::pi_v<float>;
  if (angle_ > turn) angle_ -= turn;
  lap_ = angle_ / turn;

  const Vector3 position = center + Vector3(std::sin(angle_), 0, std::cos(angle_)) * radius;
  const Vector3 heading(std::cos(angle_), 0, -std::sin(angle_));  // the circle's tangent
  // Sliding: the body points a little into the turn, as a drifting car does.
  const Quaternion rotation = Quat::LookRotation(heading) * Quat::Euler(0, -12, 0);
  transform()->SetPositionAndRotation(position, rotation);

  const Vector3 right = rotation * Vector3(1, 0, 0);
  const Vector3 rear = position - rotation * Vector3(0, 0, 1.4f);
  const float slip = speed_ / topSpeed;
  if (Skidmarks* s = skid.Get()) {
    // The harder it slides, the darker the marks: as a sliding tyre's sideways slip would draw them.
    const Vector3 up(0, 1, 0);
    const float intensity = slip * slip;
    leftMark_ = s->AddSkidMark(rear - right * 0.8f, up, intensity, WheelSkidmarks::kCarWidth, leftMark_);
    rightMark_ = s->AddSkidMark(rear + right * 0.8f, up, intensity, WheelSkidmarks::kCarWidth, rightMark_);
  }

  if (ParticleSystem* s = smoke.Get()) {
    // Eased, not switched: the smoke thickens over a second as the car speeds up.
    s->emissionRate = Mathf::Lerp(s->emissionRate, 60 * slip * slip * smokeAmount, Mathf::Clamp01(2 * dt));
  }
  if (AudioSource* a = engineSound.Get()) a->SetPitch(0.7f + 0.9f * slip);
}

}  // namespace tc
