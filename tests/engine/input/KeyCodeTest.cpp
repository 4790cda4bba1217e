/*
 * Checks that KeyName and KeyFromName undo one another for all key codes, and which spellings are
 * accepted or refused.
 */
#include <gtest/gtest.h>

#include "engine/input/KeyCode.h"

namespace tc::test {
namespace {

// The round trip also proves the names distinct: if two keys shared one, KeyFromName could return
// just one of them.
TEST(KeyCodeTest, EveryKeyHasADistinctNameThatReadsBack) {
  for (int i = 0; i < kKeyCodeCount; ++i) {
    const auto key = static_cast<KeyCode>(i);
    const std::string_view name = KeyName(key);
    ASSERT_FALSE(name.empty()) << "key " << i;
    EXPECT_EQ(KeyFromName(name), key) << name;
  }
}

// Comma reads from both its sign and its word.
TEST(KeyCodeTest, ReadsSdlNamesIgnoringCase) {
  const std::pair<std::string_view, KeyCode> cases[] = {
      {"a", KeyCode::A},
      {"Z", KeyCode::Z},
      {"7", KeyCode::Digit7},
      {"F12", KeyCode::F12},
      {"left shift", KeyCode::LeftShift},
      {"Right Ctrl", KeyCode::RightCtrl},
      {"RETURN", KeyCode::Return},
      {"PageDown", KeyCode::PageDown},
      {",", KeyCode::Comma},
      {"comma", KeyCode::Comma},
      {"=", KeyCode::Equals},
      {"Mouse 2", KeyCode::Mouse2},
  };
  for (const auto& [name, key] : cases) EXPECT_EQ(KeyFromName(name), key) << name;
  EXPECT_EQ(KeyName(KeyCode::LeftAlt), "Left Alt");
  EXPECT_EQ(KeyName(KeyCode::Mouse0), "Mouse 0");
}

// Case is forgiven but spacing is not: "LeftShift" and "Mouse0" lack their space, " A" is not
// trimmed, and "Shift" names no side.
TEST(KeyCodeTest, RejectsNamesThatAreNotKeys) {
  for (const std::string_view name : {"", "Shift", "LeftShift", "Mouse0", "F13", "AA", " A"}) {
    EXPECT_FALSE(KeyFromName(name).has_value()) << "'" << name << "'";
  }
}

}  // namespace
}  // namespace tc::test
