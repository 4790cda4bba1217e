#pragma once
// Value types of the UI toolkit.
//
// Canvas space: canvas units (reference pixels: 1280x720 on the reference screen), origin at the bottom-left
// of the screen, y up, like the input layer's pointer positions. Only the draw lists flip into the
// renderer's top-left, y-down pixels. Colours are RGBA 0..1 in a Vector4.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/math/MathTypes.h"
#include "engine/render/Image.h"

namespace tc {

// An axis-aligned rectangle: x, y at its minimum corner. Units depend on the user (canvas units for
// layout; px with a top-left origin for the immediate-mode overlay).
struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  bool empty() const { return !(width > 0 && height > 0); }
  static UiRect MinMax(Vector2 lo, Vector2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
  friend bool operator==(const UiRect&, const UiRect&) = default;
};

inline UiRect Intersect(const UiRect& a, const UiRect& b) {
  const float x0 = std::max(a.xMin(), b.xMin());
  const float y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax());
  const float y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Parts of the screen the UI keeps clear of (a notch, rounded corners, a gesture bar), in px.
struct UiInsets {
  float left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const UiInsets&, const UiInsets&) = default;
};

// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // (*this) after other: Apply(other.Apply(p)).
  Affine2D operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  // Identity for a map that squashes the plane (a zero scale): such an element takes no pointer.
  Affine2D Inverse() const {
    const float det = a * d - b * c;
    if (std::abs(det) < 1e-12f) return {};
    const float inv = 1.0f / det;
    const float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  bool IsAxisAligned() const { return b == 0 && c == 0; }
  bool IsSingular() const { return std::abs(a * d - b * c) < 1e-12f; }

  static Affine2D Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine2D Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Counter-clockwise with y up.
  static Affine2D Rotation(float radians) {
    const float cs = std::cos(radians), sn = std::sin(radians);
    return {cs, sn, -sn, cs, 0, 0};
  }
};

// How text sits in its rectangle.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

namespace UiColor {
constexpr Vector4 White() { return {1, 1, 1, 1}; }
constexpr Vector4 Black() { return {0, 0, 0, 1}; }
constexpr Vector4 Clear() { return {0, 0, 0, 0}; }
inline Color32 ToColor32(const Vector4& c) {
  const auto channel = [](float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}
}  // namespace UiColor

}  // namespace tc
