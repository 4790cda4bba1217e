#include <gtest/gtest.h>

#include <string>

#include "engine/core/Utf8.h"

namespace tc::test {
namespace {

TEST(Utf8Test, AcceptsWellFormedTextOnly) {
  struct Case {
    std::string text;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {"coins", true},
      {std::string("nul\0byte", 8), true},
      {"h\xC3\xA9ro", true},               // U+00E9
      {"\xE2\x9C\x93", true},              // U+2713
      {"\xF0\x9F\x98\x80", true},          // U+1F600
      {"\xF4\x8F\xBF\xBF", true},          // U+10FFFF, the last one
      {"\xEF\xBF\xBF", true},              // U+FFFF
      {"\xFF", false},                     // never a UTF-8 byte
      {"\x80", false},                     // a continuation without a lead
      {"\xC3", false},                     // cut short
      {"\xE2\x9C", false},                 // cut short
      {"\xC0\xAF", false},                 // overlong '/'
      {"\xE0\x80\xAF", false},             // overlong '/'
      {"\xF0\x80\x80\xAF", false},         // overlong '/'
      {"\xED\xA0\x80", false},             // U+D800, a surrogate
      {"\xF4\x90\x80\x80", false},         // U+110000
      {"\xF5\x80\x80\x80", false},         // lead byte beyond U+10FFFF
      {"ok\xC3\x28", false},               // a lead followed by ASCII
      {"\xE2\x9C\x93\xE2\x9C\x93", true},  // two in a row
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const char ch : c.text) shown += std::to_string(static_cast<unsigned char>(ch)) + " ";
    EXPECT_EQ(IsValidUtf8(c.text), c.valid) << shown;
  }
}

}  // namespace
}  // namespace tc::test
