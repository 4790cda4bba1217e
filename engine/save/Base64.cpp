/*
 * Packs three bytes into a 24-bit group and cuts it into four 6-bit values, or does the reverse.
 * The encoder looks the values up in kAlphabet and the decoder in a table inverted from it at
 * compile time, so the two stay in step. Decoding gives no partial result: one bad group discards
 * everything.
 */
#include "engine/save/Base64.h"

#include <array>

namespace tc {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kNotBase64 = -1;

constexpr std::array<int, 256> MakeDecodeTable() {
  std::array<int, 256> table{};
  for (int& v : table) v = kNotBase64;
  for (size_t i = 0; i < kAlphabet.size(); ++i)
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
  return table;
}

constexpr std::array<int, 256> kDecode = MakeDecodeTable();

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
  std::string text;
  // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
  text.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t group =
        (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    text += kAlphabet[(group >> 18) & 63];
    text += kAlphabet[(group >> 12) & 63];
    text += kAlphabet[(group >> 6) & 63];
    text += kAlphabet[group & 63];
  }
  const size_t rest = bytes.size() - i;
  if (rest == 1) {
    const std::uint32_t group = std::uint32_t{bytes[i]} << 16;
    text += kAlphabet[(group >> 18) & 63];
    text += kAlphabet[(group >> 12) & 63];
    text += "==";
  } else if (rest == 2) {
    const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8);
    text += kAlphabet[(group >> 18) & 63];
    text += kAlphabet[(group >> 12) & 63];
    text += kAlphabet[(group >> 6) & 63];
    text += '=';
  }
  return text;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
  // Empty text passes and decodes to an empty vector, not nullopt.
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    // Padding may fill the last one or two places of the last group only.
    const int padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
    std::uint32_t group = 0;
    for (int j = 0; j < 4; ++j) {
      int value = 0;
      if (j < 4 - padding) {
        // The cast keeps characters above 127 from becoming negative indices. '=' is not in the
        // table, so misplaced padding fails here too.
        value = kDecode[static_cast<unsigned char>(text[i + j])];
        if (value == kNotBase64) return std::nullopt;
      }
      group = (group << 6) | static_cast<std::uint32_t>(value);
    }
    bytes.push_back(static_cast<std::uint8_t>(group >> 16));
    if (padding == 2) {
      // The byte sits in the top 8 of the 24 bits and the rest must be zero: "QQ==" gives 0x410000
      // and passes, "QR==" gives 0x411000 and is refused.
      if ((group & 0xFFFF) != 0) return std::nullopt;
      continue;
    }
    bytes.push_back(static_cast<std::uint8_t>(group >> 8));
    if (padding == 1) {
      if ((group & 0xFF) != 0) return std::nullopt;
      continue;
    }
    bytes.push_back(static_cast<std::uint8_t>(group));
  }
  return bytes;
}

}  // namespace tc
