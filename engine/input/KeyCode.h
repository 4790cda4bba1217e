#pragma once
// The engine's own key codes, so that nothing above the window layer depends on SDL. Each key's name is
// SDL's key name for it: the window maps SDL keys by name and scripts read the way the keyboard is labelled.
#include <cstdint>
#include <optional>
#include <string_view>

namespace tc {

// clang-format off
enum class KeyCode : std::uint8_t {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Space, Return, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
  Up, Down, Left, Right,
  LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
  Comma, Period, Slash, Minus, Equals,
  // Mouse buttons share the key table so that one binding can name either ("Fire1" is Left Ctrl or Mouse 0).
  Mouse0, Mouse1, Mouse2,
};
// clang-format on

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Mouse2) + 1;

// Case-insensitive, like SDL's own look-up. Punctuation keys also answer to their spelled-out names
// ("Comma" for ","), which reads better in scripts.
std::optional<KeyCode> KeyFromName(std::string_view name);
// SDL's name of the key ("Left Shift", "Mouse 0"); empty for a value outside the enumeration.
std::string_view KeyName(KeyCode key);

}  // namespace tc
