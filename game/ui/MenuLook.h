#pragma once
// The front-end screens' one visual language: a dusk palette, a type scale and the panel style. The menu,
// its level, loading and intro screens and the store all take their colours and sizes from here, and a
// panel file names them ("color": "accent", "fontSize": "heading") instead of repeating numbers, so a
// change here restyles every screen.
#include <array>
#include <memory>
#include <string_view>

#include "engine/math/MathTypes.h"

namespace tc {

struct Texture2D;

namespace look {

struct NamedColor {
  std::string_view name;
  Vector4 rgba;  // 0..1
};

// Deep night blue panels over the dusk backdrop, one warm accent for what the player acts on next.
inline constexpr std::array<NamedColor, 12> kPalette = {{
    {"ink", {0.06f, 0.07f, 0.12f, 1}},        // darkest: text on light buttons
    {"panel", {0.09f, 0.11f, 0.19f, 0.92f}},  // the card behind a screen's buttons
    {"panelEdge", {0.22f, 0.27f, 0.42f, 1}},  // frames, bar backs
    {"dim", {0, 0, 0, 0.6f}},                 // the veil behind a modal card
    {"button", {0.93f, 0.94f, 0.98f, 1}},     // an ordinary button
    {"accent", {1, 0.72f, 0.2f, 1}},          // the one button to press, the coins
    {"accentText", {1, 0.82f, 0.42f, 1}},     // accent-coloured text
    {"text", {0.96f, 0.97f, 1, 1}},           // text on panels
    {"muted", {0.66f, 0.7f, 0.82f, 1}},       // secondary text
    {"danger", {0.9f, 0.3f, 0.28f, 1}},       // wiping data, locks
    {"good", {0.36f, 0.82f, 0.5f, 1}},        // ticks, "Selected"
    {"clear", {0, 0, 0, 0}},
}};

struct NamedSize {
  std::string_view name;
  float size;  // canvas units per em at the 1280x720 reference
};

// Five steps, each about 1.3 times the last; the smallest still reads at 720p on a phone.
inline constexpr std::array<NamedSize, 5> kTypeScale = {{
    {"title", 72},
    {"heading", 44},
    {"button", 30},
    {"body", 26},
    {"caption", 22},
}};

inline constexpr float kMinTouchTarget = 48;  // canvas units (px at 720p): the smallest a finger hits
inline constexpr float kCornerRadius = 18;    // canvas units of a panel's or button's rounded corner
inline constexpr float kScreenMargin = 32;    // canvas units kept clear inside the safe area

// The colour or size by name; null when there is none of that name.
const Vector4* FindColor(std::string_view name);
const float* FindSize(std::string_view name);
inline Vector4 Color(std::string_view name) {
  const Vector4* c = FindColor(name);
  return c ? *c : Vector4(1, 0, 1, 1);
}
inline float Size(std::string_view name) {
  const float* s = FindSize(name);
  return s ? *s : 24;
}

// A white rounded rectangle with soft edges for a widget of that size (canvas units), tinted by the
// image's colour: the face of panels and buttons. Made once per size, so its corners stay round however
// the widget is proportioned.
std::shared_ptr<Texture2D> RoundedFace(Vector2 size);

}  // namespace look
}  // namespace tc
