/*
 * Paints a 256 by 256 pixel facade tile as sixteen 64-pixel cells with one window each, using a
 * generator with a fixed seed. Each cell draws its brightness, blinds flag and blind length before
 * its pixels are painted, so the picture depends on the order of those draws.
 */
#include "content/city/CityTextures.h"

#include <algorithm>

#include "content/city/CityRandom.h"

namespace tc {

std::shared_ptr<Texture2D> CityTextures::Windows() {
  constexpr int kCell = 64;  // px per bay and floor
  constexpr int kCells = 4;  // bays and floors per tile
  auto texture = std::make_shared<Texture2D>();
  texture->image = Image(kCell * kCells, kCell * kCells, {236, 234, 228, 255});
  CityRandom rng(7);
  for (int cy = 0; cy < kCells; ++cy) {
    for (int cx = 0; cx < kCells; ++cx) {
      const float look = rng.value();
      const bool blinds = rng.Chance(0.25f);
      // Drawn for cells without blinds too. The edge is at most row 40 and the pane runs to row
      // 46, so some glass stays visible.
      const int blindTo = 14 + rng.Range(4, 26);
      for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
          const int px = cx * kCell + x, py = cy * kCell + y;
          Color32 c = texture->image.At(px, py);
          const bool frame = x >= 8 && x < 56 && y >= 10 && y < 50;
          const bool pane = x >= 11 && x < 53 && y >= 13 && y < 47 && x != 31 && x != 32;
          const bool sill = x >= 6 && x < 58 && y >= 50 && y < 54;
          const bool band = y >= 60;  // the floor slab between storeys
          if (band) c = {206, 204, 198, 255};
          if (sill) c = {250, 250, 246, 255};
          // Painted before the pane, whose mask leaves out columns 31 and 32, so the frame colour
          // remains there as a centre bar.
          if (frame) c = {70, 72, 78, 255};
          if (pane) {
            // Sky light on the upper pane, darker below; rows are top to bottom.
            const float t = static_cast<float>(y - 13) / 34.0f;
            const float sky = std::clamp(0.55f * look + 0.35f * (1.0f - t), 0.0f, 1.0f);
            c = {static_cast<uint8_t>(34 + 90 * sky), static_cast<uint8_t>(44 + 104 * sky),
                 static_cast<uint8_t>(62 + 120 * sky), 255};
            if (blinds && y < blindTo) c = {200, 192, 170, 255};
          }
          texture->image.Set(px, py, c);
        }
      }
    }
  }
  return texture;
}

}  // namespace tc
