#pragma once
// A picture in memory: 8-bit RGBA, rows top to bottom. Procedural textures, font atlases and screenshots are
// made of these; the renderer uploads them as textures.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tc {

struct Color32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  friend bool operator==(Color32, Color32) = default;
};

struct Image {
  int width = 0;                // px
  int height = 0;               // px
  std::vector<uint8_t> pixels;  // width * height * 4 bytes, RGBA, first row at the top

  Image() = default;
  Image(int w, int h, Color32 fill = {0, 0, 0, 0});
  Color32 At(int x, int y) const;
  void Set(int x, int y, Color32 c);
  bool empty() const { return width <= 0 || height <= 0; }
};

}  // namespace tc
