#include "content/workshop/WorkshopCar.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/render/ParticleSystem.h"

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
  LaySkid(rear - right * 0.8f, rear + right * 0.8f);

  const float slip = speed_ / topSpeed;
  if (ParticleSystem* s = smoke.Get()) {
    // Eased, not switched: the smoke thickens over a second as the car speeds up.
    s->emissionRate = Mathf::Lerp(s->emissionRate, 60 * slip * slip * smokeAmount, Mathf::Clamp01(2 * dt));
  }
  if (AudioSource* a = engineSound.Get()) a->SetPitch(0.7f + 0.9f * slip);
}

void WorkshopCar::LaySkid(const Vector3& rearLeft, const Vector3& rearRight) {
  if (!left_.empty() && glm::length(rearLeft - left_.back()) < kSkidSpacing) return;
  left_.push_back(rearLeft + Vector3(0, 0.02f, 0));
  right_.push_back(rearRight + Vector3(0, 0.02f, 0));
  if (left_.size() > kSkidPoints) {
    left_.pop_front();
    right_.pop_front();
  }
  RebuildSkid();
}

void WorkshopCar::RebuildSkid() {
  if (!skid || left_.size() < 2) return;
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Color32> colors;
  std::vector<uint32_t> triangles;
  const size_t n = left_.size();
  vertices.reserve(n * 4);
  for (const std::deque<Vector3>* track : {&left_, &right_}) {
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    for (size_t i = 0; i < n; ++i) {
      const Vector3& p = (*track)[i];
      const Vector3& next = (*track)[i + 1 < n ? i + 1 : i];
      const Vector3& prev = (*track)[i > 0 ? i - 1 : i];
      Vector3 along = next - prev;
      along.y = 0;
      const Vector3 side =
          glm::length(along) > 1e-4f ? glm::normalize(glm::cross(Vector3(0, 1, 0), along)) : Vector3(1, 0, 0);
      vertices.push_back(p - side * (kSkidWidth / 2));
      vertices.push_back(p + side * (kSkidWidth / 2));
      // Older marks fade out toward the tail.
      const auto alpha = static_cast<uint8_t>(200.0f * static_cast<float>(i) / static_cast<float>(n - 1));
      colors.push_back({20, 20, 20, alpha});
      colors.push_back({20, 20, 20, alpha});
      normals.push_back({0, 1, 0});
      normals.push_back({0, 1, 0});
    }
    for (uint32_t i = 0; i + 1 < n; ++i) {
      const uint32_t a = base + 2 * i;
      triangles.insert(triangles.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
  }
  skid->SetVertices(std::move(vertices));
  skid->SetNormals(std::move(normals));
  skid->SetColors(std::move(colors));
  skid->SetTriangles(std::move(triangles));
  skid->RecalculateBounds();
}

}  // namespace tc
