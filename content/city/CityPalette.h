/*
 * Holds the base colours as opaque compile-time constants and derives darker or lighter variants
 * on demand through Shade, which returns a new colour and leaves the constant as it is.
 */
#pragma once
// The colours the city's merged geometry is painted with, and the one way it darkens them.
#include <algorithm>
#include <cstdint>

#include "engine/render/Image.h"

namespace tc::city_palette {

inline constexpr Color32 kAsphalt{58, 60, 64, 255};
inline constexpr Color32 kJunctionAsphalt{54, 56, 60, 255};
inline constexpr Color32 kPaintWhite{226, 226, 220, 255};
inline constexpr Color32 kPaintYellow{222, 184, 58, 255};
inline constexpr Color32 kSidewalk{168, 166, 160, 255};
inline constexpr Color32 kKerb{196, 194, 188, 255};
inline constexpr Color32 kLot{142, 140, 134, 255};
inline constexpr Color32 kGrass{86, 128, 62, 255};
inline constexpr Color32 kVerge{98, 136, 70, 255};
inline constexpr Color32 kPath{186, 172, 146, 255};
inline constexpr Color32 kQuay{128, 124, 116, 255};
inline constexpr Color32 kRoof{92, 92, 96, 255};
inline constexpr Color32 kMetal{120, 124, 128, 255};
inline constexpr Color32 kDarkMetal{44, 46, 50, 255};
inline constexpr Color32 kTrunk{92, 70, 50, 255};
inline constexpr Color32 kWood{128, 92, 60, 255};
inline constexpr Color32 kBinGreen{40, 76, 52, 255};
inline constexpr Color32 kHydrantRed{176, 40, 32, 255};
inline constexpr Color32 kLampGlass{250, 236, 190, 255};
inline constexpr Color32 kPoolTile{150, 200, 214, 255};
inline constexpr Color32 kPondBed{92, 84, 60, 255};
inline constexpr Color32 kSeaBed{52, 58, 56, 255};

// c with its colour channels scaled by f (alpha kept).
inline Color32 Shade(Color32 c, float f) {
  auto ch = [f](uint8_t v) {
    // Clamped before the cast, because converting a float too large for uint8_t is undefined; the
    // fraction is then cut off, not rounded. With f = 0.9 kGrass's red 86 gives 77.4 and is stored
    // as 77; with f = 1.6 kSidewalk's red 168 gives 268.8 and stops at 255.
    return static_cast<uint8_t>(std::clamp(static_cast<float>(v) * f, 0.0f, 255.0f));
  };
  return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

}  // namespace tc::city_palette
