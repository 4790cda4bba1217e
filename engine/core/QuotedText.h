#pragma once
// Outside text (a word from an input file, a command-line value, a key typed at the save tool, a path) as an
// error or warning line shows it: in quotes, cut short, and with every byte a terminal would act on spelled
// out, so a binary file or a megabyte of garbage still gives one short, readable line.
//
//   QuotedText("Left Shift")         'Left Shift'
//   QuotedText("a\tb\x1b[2J")        'a\tb\x1b[2J'
//   QuotedText(1 MB of 'x')          'xxxx...x'... (1048576 bytes)   (80 x's in the quotes)
//
// Escapes: \\, \t, \n, \r, \0, the quote character itself, and \xNN for every other control byte (C0, DEL and
// the C1 range) and every byte that is not part of well-formed UTF-8; printable UTF-8 passes through.
#include <cstddef>
#include <string>
#include <string_view>

namespace tc {

// Characters of the quoted body (escapes count at their printed width) before the text is cut.
inline constexpr std::size_t kQuotedWordWidth = 80;
// Paths get more: a path cut at 80 often loses the file name a reader needs.
inline constexpr std::size_t kQuotedPathWidth = 240;

// A cut text is followed by ... and its full length in bytes, so the quoted part is never mistaken for all.
std::string QuotedText(std::string_view text, std::size_t width = kQuotedWordWidth, char quote = '\'');
// As QuotedText with the path width.
inline std::string QuotedPath(std::string_view path, char quote = '\'') {
  return QuotedText(path, kQuotedPathWidth, quote);
}

}  // namespace tc
