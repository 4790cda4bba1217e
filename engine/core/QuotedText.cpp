#include "engine/core/QuotedText.h"

namespace tc {
namespace {

// Length of the well-formed UTF-8 sequence of a printable character starting at text[at], or 0 when the
// bytes there are not one (a stray continuation byte, an overlong form, a surrogate, a C1 control).
std::size_t PrintableUtf8Length(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  unsigned char low = 0x80;  // the second byte's range, narrowed where the lead byte needs it
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    if (lead == 0xC2) low = 0xA0;  // U+0080..U+009F are the C1 controls
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (at + length > text.size() || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

void AppendHex(std::string& out, unsigned char c) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  out += "\\x";
  out += kDigits[c >> 4];
  out += kDigits[c & 0xF];
}

}  // namespace

std::string QuotedText(std::string_view text, std::size_t width, char quote) {
  std::string body;
  std::size_t shown = 0;  // characters of body as printed
  std::size_t at = 0;
  std::string piece;
  while (at < text.size()) {
    piece.clear();
    std::size_t used = 1;
    std::size_t pieceWidth = 0;
    const auto c = static_cast<unsigned char>(text[at]);
    if (c == '\\' || c == static_cast<unsigned char>(quote)) {
      piece = {'\\', static_cast<char>(c)};
    } else if (c >= 0x20 && c < 0x7F) {
      piece = static_cast<char>(c);
    } else if (c == '\t') {
      piece = "\\t";
    } else if (c == '\n') {
      piece = "\\n";
    } else if (c == '\r') {
      piece = "\\r";
    } else if (c == '\0') {
      piece = "\\0";
    } else if (const std::size_t length = c >= 0x80 ? PrintableUtf8Length(text, at) : 0; length > 0) {
      piece = text.substr(at, length);
      used = length;
      pieceWidth = 1;
    } else {
      AppendHex(piece, c);
    }
    if (pieceWidth == 0) pieceWidth = piece.size();
    if (shown + pieceWidth > width) break;
    body += piece;
    shown += pieceWidth;
    at += used;
  }
  std::string quoted = quote + body + quote;
  if (at < text.size()) quoted += "... (" + std::to_string(text.size()) + " bytes)";
  return quoted;
}

}  // namespace tc
