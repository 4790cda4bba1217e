#pragma once
// Text in the save file is UTF-8 (the prefs table's text columns are), and other tools decode it as such.
#include <string_view>

namespace tc {

// True for well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no surrogates,
// nothing above U+10FFFF. A NUL byte is a valid character.
bool IsValidUtf8(std::string_view text);

}  // namespace tc
