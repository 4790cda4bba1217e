#pragma once
// An axis-aligned box in world space (m).
#include "engine/math/MathTypes.h"

namespace tc {

struct Bounds {
  Vector3 center{0, 0, 0};   // m
  Vector3 extents{0, 0, 0};  // m, half the size on each axis

  Bounds() = default;
  Bounds(const Vector3& centerIn, const Vector3& sizeIn) : center(centerIn), extents(sizeIn * 0.5f) {}
  static Bounds FromMinMax(const Vector3& min, const Vector3& max);

  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  void SetMinMax(const Vector3& min, const Vector3& max);

  // Grows the box to take in the point or the other box.
  void Encapsulate(const Vector3& point);
  void Encapsulate(const Bounds& other);
  // Grows each side by amount / 2 (m).
  void Expand(float amount);
  // Touching faces count as intersecting; points on a face are contained.
  bool Intersects(const Bounds& other) const;
  bool Contains(const Vector3& point) const;
  // The point of the box nearest to point (point itself when inside).
  Vector3 ClosestPoint(const Vector3& point) const;
  float SqrDistance(const Vector3& point) const;
};

}  // namespace tc
