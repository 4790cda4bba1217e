#pragma once
// The game's text is UTF-8: the save file's text columns (which other tools decode as such), the names and
// values error lines quote.
#include <cstddef>
#include <string_view>

namespace tc {

// Length in bytes of the well-formed UTF-8 sequence starting at text[at] (1 for an ASCII byte), or 0 when
// the bytes there are not one: a stray or missing continuation byte, an overlong form, a surrogate, a value
// beyond U+10FFFF, or a sequence cut off by the end of the text.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

// True for well-formed UTF-8 throughout. A NUL byte is a valid character.
bool IsValidUtf8(std::string_view text);

}  // namespace tc
