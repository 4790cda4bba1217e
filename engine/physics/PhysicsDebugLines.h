#pragma once
// Line segments that show what physics sees: collider outlines, the rays cast since the last frame, and
// wheel suspensions and contacts. The world refills the list in its Render pass while debug drawing is on;
// the renderer draws it.
#include <vector>

#include "engine/math/MathTypes.h"

namespace tc {

struct DebugLine {
  Vector3 from{0, 0, 0};   // m, world
  Vector3 to{0, 0, 0};     // m, world
  Vector3 color{1, 1, 1};  // linear RGB 0..1
};

class PhysicsDebugLines {
 public:
  static constexpr Vector3 kColliderColor{0.2f, 1.0f, 0.2f};
  static constexpr Vector3 kTriggerColor{1.0f, 0.8f, 0.1f};
  static constexpr Vector3 kRayColor{0.3f, 0.6f, 1.0f};
  static constexpr Vector3 kRayHitColor{1.0f, 0.2f, 0.2f};
  static constexpr Vector3 kWheelColor{1.0f, 0.3f, 1.0f};

  void Add(const Vector3& from, const Vector3& to, const Vector3& color) {
    lines_.push_back({from, to, color});
  }
  void Clear() { lines_.clear(); }
  const std::vector<DebugLine>& lines() const { return lines_; }
  bool empty() const { return lines_.empty(); }
  size_t size() const { return lines_.size(); }
  void Append(const PhysicsDebugLines& other) {
    lines_.insert(lines_.end(), other.lines_.begin(), other.lines_.end());
  }

 private:
  std::vector<DebugLine> lines_;
};

}  // namespace tc
