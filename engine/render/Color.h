#pragma once
// A colour with alpha, each channel 0..1 (values above 1 are allowed for bright lights). Colours are used as
// authored: the renderer does no gamma conversion, so what a designer picks is what the screen shows.
#include <cstdint>

#include "engine/math/MathTypes.h"
#include "engine/render/Image.h"

namespace tc {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1)
      : r(red), g(green), b(blue), a(alpha) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }

  // Each channel interpolated; t is clamped to 0..1.
  static constexpr Color Lerp(const Color& from, const Color& to, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
  }

  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  friend constexpr bool operator==(const Color&, const Color&) = default;

  Vector4 ToVector4() const { return {r, g, b, a}; }
  // Channels clamped to 0..1 and rounded to 8 bits.
  constexpr Color32 ToColor32() const {
    auto byte = [](float v) {
      v = v < 0 ? 0 : (v > 1 ? 1 : v);
      return static_cast<uint8_t>(v * 255.0f + 0.5f);
    };
    return {byte(r), byte(g), byte(b), byte(a)};
  }
};

}  // namespace tc
