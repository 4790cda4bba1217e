#pragma once
// The named axes and buttons the game reads through Input: the familiar desktop defaults, kept in one table.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/input/KeyCode.h"

namespace tc {

enum class AxisSource : std::uint8_t { Keys, PointerX, PointerY, Wheel };

struct AxisBinding {
  std::string_view name;
  AxisSource source = AxisSource::Keys;
  // Keys axes only. An axis with one key per direction repeats it: the keys are an any-of set.
  std::array<KeyCode, 2> negative{};
  std::array<KeyCode, 2> positive{};
  float gravity = 0.0f;  // units/s back toward 0 while no direction is held
  // Keys: units/s toward the held direction. Pointer axes: units per px; wheel: units per wheel step.
  float sensitivity = 0.0f;
  float deadZone = 0.0f;  // units; smoothed magnitudes below it read 0
  bool snap = false;      // pressing the opposite direction drops the value to 0 before it moves on
};

struct ButtonBinding {
  std::string_view name;
  std::array<KeyCode, 2> keys{};  // any-of; a one-key button repeats its key
};

std::span<const AxisBinding> DefaultAxisBindings();
std::span<const ButtonBinding> DefaultButtonBindings();

}  // namespace tc
