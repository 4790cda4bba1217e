/*
 * Checks that text is quoted so that a terminal prints it and does not act on it. A table pairs
 * raw bytes with the expected spelling: control bytes and malformed UTF-8 become escapes, while
 * valid printable characters pass through. A second test checks where long text is cut and how the
 * original length is reported.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/QuotedText.h"

namespace tc::test {
namespace {

TEST(QuotedTextTest, SpellsOutWhatATerminalWouldActOn) {
  struct Case {
    std::string text;
    std::string quoted;
  };
  // Some literals are split in two because a hex escape takes every hex digit that follows:
  // "\x9B31m" would read 31 as part of the escape. The case with a NUL passes its length, as the
  // string would otherwise end there.
  const Case cases[] = {
      {"Left Shift", "'Left Shift'"},
      {"", "''"},
      {"a\tb\nc\r", "'a\\tb\\nc\\r'"},
      {"\x1b[2J\x1b]0;owned\x07", "'\\x1B[2J\\x1B]0;owned\\x07'"},
      {std::string("a\0b", 3), "'a\\0b'"},
      {"it's a\\b", "'it\\'s a\\\\b'"},
      {"\x7f", "'\\x7F'"},
      {"Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9A\x97",
       "'Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9A\x97'"},  // printable
      {"\xC2\x9B"
       "31m",
       "'\\xC2\\x9B31m'"},  // the one-byte CSI of the C1 range, as UTF-8
      {"\x9B"
       "31m",
       "'\\x9B31m'"},  // and as a bare byte
      {"\xFF\xFE", "'\\xFF\\xFE'"},
      {"\xC0\xAF", "'\\xC0\\xAF'"},           // an overlong '/'
      {"\xED\xA0\x80", "'\\xED\\xA0\\x80'"},  // a surrogate
      {"\xE2\x82", "'\\xE2\\x82'"},           // cut short by the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quoted);
    EXPECT_EQ(QuotedText(c.text), c.quoted);
  }
  // The third argument chooses the quote mark, and that mark is then escaped inside the text.
  EXPECT_EQ(QuotedText("say \"hi\"", kQuotedWordWidth, '"'), "\"say \\\"hi\\\"\"");
}

TEST(QuotedTextTest, CutsLongTextAtTheWidthAndSaysHowLongItWas) {
  const std::string exact(kQuotedWordWidth, 'x');
  EXPECT_EQ(QuotedText(exact), "'" + exact + "'") << "a text of the full width is not cut";

  const std::string huge(1 << 20, 'x');
  EXPECT_EQ(QuotedText(huge), "'" + exact + "'... (1048576 bytes)");

  // Escapes count at their printed width, and are never split.
  const std::string escapes(100, '\x1b');
  // Each escape prints as four characters, so twenty of them fill the width of 80.
  std::string twenty;
  for (int i = 0; i < 20; ++i) twenty += "\\x1B";
  EXPECT_EQ(QuotedText(escapes), "'" + twenty + "'... (100 bytes)");
  // One column is left after 79 letters but \t needs two, so it is dropped whole and the cut is
  // reported.
  EXPECT_EQ(QuotedText(std::string(kQuotedWordWidth - 1, 'x') + "\t"),
            "'" + std::string(kQuotedWordWidth - 1, 'x') + "'... (80 bytes)");
  EXPECT_EQ(QuotedPath(std::string(300, 'p')).size(),
            kQuotedPathWidth + 2 + std::string("... (300 bytes)").size());
}

}  // namespace
}  // namespace tc::test
