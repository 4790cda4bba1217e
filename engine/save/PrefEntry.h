#pragma once
// One stored preference as the save file holds it: its key, its store type and its value.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace tc {

// The store types of the save file; other tools read them as typeof(value): integer, real, text.
enum class PrefType { Integer, Real, Text };

// Alternative index matches PrefType. Integers keep the file's 64-bit width so that a value written by
// another tool is shown as it is, even though the game's own API is 32-bit.
using PrefValue = std::variant<std::int64_t, double, std::string>;

struct PrefEntry {
  std::string key;
  PrefType type = PrefType::Integer;
  PrefValue value;
};

// "integer", "real" or "text", as SQLite's typeof() spells them.
std::string_view PrefTypeName(PrefType type);

}  // namespace tc
