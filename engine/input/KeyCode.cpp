/*
 * Translates between key codes and names through one table indexed by the enumeration value.
 * KeyFromName searches that table and then the spelled-out names, while KeyName only indexes it,
 * so a key found as "Comma" is given back as ",". A new key needs its name at the same position as
 * in the enumeration.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <utility>

namespace tc {
namespace {

// In enumeration order.
// clang-format off
constexpr std::array<std::string_view, kKeyCodeCount> kKeyNames = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Space", "Return", "Escape", "Tab", "Backspace", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "Up", "Down", "Left", "Right",
    "Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl", "Left Alt", "Right Alt",
    ",", ".", "/", "-", "=",
    "Mouse 0", "Mouse 1", "Mouse 2",
};
// clang-format on
static_assert(kKeyNames.back() == "Mouse 2", "key names out of step with KeyCode");

constexpr std::array<std::pair<std::string_view, KeyCode>, 5> kSpelledOutNames = {{
    {"Comma", KeyCode::Comma},
    {"Period", KeyCode::Period},
    {"Slash", KeyCode::Slash},
    {"Minus", KeyCode::Minus},
    {"Equals", KeyCode::Equals},
}};

// Folds ASCII letters only, so the result doesn't depend on the locale.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<KeyCode> KeyFromName(std::string_view name) {
  for (int i = 0; i < kKeyCodeCount; ++i) {
    // The position found is the code itself: "F1" stands after 26 letters and 10 digits, at index
    // 36, which is KeyCode::F1.
    if (EqualsIgnoringCase(kKeyNames[static_cast<std::size_t>(i)], name)) return static_cast<KeyCode>(i);
  }
  for (const auto& [spelled, key] : kSpelledOutNames) {
    if (EqualsIgnoringCase(spelled, name)) return key;
  }
  return std::nullopt;
}

std::string_view KeyName(KeyCode key) {
  const auto index = static_cast<std::size_t>(key);
  // The test matters because a cast can put any 8-bit value into a KeyCode.
  return index < kKeyNames.size() ? kKeyNames[index] : std::string_view{};
}

}  // namespace tc
