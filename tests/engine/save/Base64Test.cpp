/*
 * Checks the Base64 functions against fixed pairs in both directions, then a round trip over all
 * byte values, then a list of texts that must be refused. Decoding returns an optional, so refused
 * text compares equal to nullopt, while empty text is valid and gives an empty vector.
 */
#include <gtest/gtest.h>

#include "engine/save/Base64.h"

namespace tc::test {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

struct Vector {
  const char* bytes;
  const char* text;
};

// The test vectors of RFC 4648, section 10: every padding length.
const Vector kVectors[] = {{"", ""},
                           {"f", "Zg=="},
                           {"fo", "Zm8="},
                           {"foo", "Zm9v"},
                           {"foob", "Zm9vYg=="},
                           {"fooba", "Zm9vYmE="},
                           {"foobar", "Zm9vYmFy"}};

TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
  for (const auto& v : kVectors) {
    EXPECT_EQ(Base64Encode(Bytes(v.bytes)), v.text);
    EXPECT_EQ(Base64Decode(v.text), Bytes(v.bytes)) << v.text;
  }
}

TEST(Base64Test, EveryByteValueAndBothHighAlphabetCharactersRoundTrip) {
  std::vector<std::uint8_t> all;
  all.reserve(256);
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
  const std::string text = Base64Encode(all);
  EXPECT_NE(text.find('+'), std::string::npos);
  EXPECT_NE(text.find('/'), std::string::npos);
  EXPECT_EQ(Base64Decode(text), all);
  // The characters stand for 62, 63 and 60, or 111110 111111 111100, which regroup into 0xFB, 0xFF
  // and two spare zero bits.
  EXPECT_EQ(Base64Decode("+/8="), (std::vector<std::uint8_t>{0xFB, 0xFF}));
}

TEST(Base64Test, RejectsTextThatIsNotCanonicalBase64) {
  // "Zh==" differs from "Zg==" just in spare bits: h is 33 (100001), and its last four bits belong
  // to no byte, so they must be zero. "Zm9=" fails the same way on its last two.
  for (const char* text : {"Zg", "Zg=", "Zm9", "Z===", "====", "=Zg=", "Zg==Zg==", "Zm=v",
                           "Zm9v!A==", " Zg==", "Zg==\n", "Zm-v", "Zm_v", "Zh==", "Zm9=", "\xC3\xA9Zg="}) {
    EXPECT_EQ(Base64Decode(text), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace tc::test
