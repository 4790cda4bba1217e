#include "engine/core/QuotedText.h"

#include "engine/core/Utf8.h"

namespace tc {
namespace {

// Length of the UTF-8 sequence of a printable character starting at text[at], or 0 when the bytes there
// are not one: malformed, or a C1 control (U+0080..U+009F, lead byte 0xC2), which a terminal may act on.
std::size_t PrintableUtf8Length(std::string_view text, std::size_t at) {
  const std::size_t length = Utf8SequenceLength(text, at);
  const bool c1 = length == 2 && static_cast<unsigned char>(text[at]) == 0xC2 &&
                  static_cast<unsigned char>(text[at + 1]) < 0xA0;
  return c1 ? 0 : length;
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
