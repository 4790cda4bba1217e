#pragma once
// Base64 as RFC 4648 defines it: the standard alphabet, "=" padding, no line breaks.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tc {

std::string Base64Encode(std::span<const std::uint8_t> bytes);

// Strict: nullopt unless the text is exactly what Base64Encode makes for some bytes (length a multiple of 4,
// padding only at the end, no spaces, unused bits of the last character zero). The save file's int lists are
// read with this, and anything else there is treated as damage.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace tc
