/*
 * Holds the fixed tables in which Input looks up axis and button names. They are constants handed
 * out as spans, so pointers and indices into them stay valid; Input uses an axis's position as the
 * index of its stored values.
 */
#include "engine/input/InputBindings.h"

namespace tc {
namespace {

constexpr float kKeyAxisGravity = 3.0f;      // units/s
constexpr float kKeyAxisSensitivity = 3.0f;  // units/s
constexpr float kKeyAxisDeadZone = 0.001f;   // units
constexpr float kPointerSensitivity = 0.1f;  // units per px, and per wheel step

constexpr AxisBinding KeyAxis(std::string_view name, std::array<KeyCode, 2> negative,
                              std::array<KeyCode, 2> positive) {
  // At 3 units/s an axis goes from rest to full in a third of a second.
  return {name, AxisSource::Keys, negative, positive, kKeyAxisGravity, kKeyAxisSensitivity, kKeyAxisDeadZone,
          true};
}

constexpr AxisBinding PointerAxis(std::string_view name, AxisSource source) {
  return {name, source, {}, {}, 0.0f, kPointerSensitivity, 0.0f, false};
}

constexpr std::array kAxes = {
    KeyAxis("Horizontal", {KeyCode::A, KeyCode::Left}, {KeyCode::D, KeyCode::Right}),
    KeyAxis("Vertical", {KeyCode::S, KeyCode::Down}, {KeyCode::W, KeyCode::Up}),
    PointerAxis("Mouse X", AxisSource::PointerX),
    PointerAxis("Mouse Y", AxisSource::PointerY),
    PointerAxis("Mouse ScrollWheel", AxisSource::Wheel),
};

// A button with one key names it twice: an omitted second key would become the KeyCode of value 0
// and trigger the button too.
constexpr std::array<ButtonBinding, 6> kButtons = {{
    {"Jump", {KeyCode::Space, KeyCode::Space}},
    {"Fire1", {KeyCode::LeftCtrl, KeyCode::Mouse0}},
    {"Fire2", {KeyCode::LeftAlt, KeyCode::Mouse1}},
    {"Fire3", {KeyCode::LeftShift, KeyCode::Mouse2}},
    {"Submit", {KeyCode::Return, KeyCode::Return}},
    {"Cancel", {KeyCode::Escape, KeyCode::Escape}},
}};

}  // namespace

std::span<const AxisBinding> DefaultAxisBindings() { return kAxes; }
std::span<const ButtonBinding> DefaultButtonBindings() { return kButtons; }

}  // namespace tc
