#pragma once
// A TrueType font, rasterised on demand into one atlas picture shared by every size. Glyphs are baked at
// the pixel size they are drawn at, so text stays sharp at any canvas scale; the atlas grows (and its
// version changes) as new glyphs arrive. Metrics are unhinted and scale linearly with the font size.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList2D.h"

namespace tc {

enum class FontStyle { Normal, Bold };

struct FontGlyph {
  int atlasX = 0, atlasY = 0;    // px, top-left of the bitmap in the atlas
  int width = 0, height = 0;     // px
  int offsetX = 0, offsetY = 0;  // px from the pen (on the baseline) to the bitmap's top-left, y down
};

class Font {
 public:
  static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  // Null and an error message when the file is missing or not a font.
  static std::shared_ptr<Font> Load(const std::string& path, std::string& error);
  // The system's DejaVu Sans; null (and one error line for the whole run) when it cannot be read.
  static std::shared_ptr<Font> Default(FontStyle style = FontStyle::Normal);

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& name() const { return name_; }
  // Vertical metrics for a font size (canvas units per em).
  float Ascent(float size) const { return ascent_ * size; }
  float Descent(float size) const { return descent_ * size; }  // negative: below the baseline
  float LineHeight(float size) const { return (ascent_ - descent_ + lineGap_) * size; }
  float Advance(uint32_t codepoint, float size);

  // The glyph baked at pixelSize (px per em); null when it has no pixels (a space).
  const FontGlyph* GetGlyph(uint32_t codepoint, int pixelSize);
  const std::shared_ptr<Texture2D>& atlas() const { return atlas_; }
  // Changes when the atlas is emptied to make room: glyphs fetched before are gone.
  uint64_t generation() const { return generation_; }

 private:
  struct Impl;
  Font();
  bool Place(int w, int h, int& x, int& y);
  void ResetAtlas(int width, int height);

  std::unique_ptr<Impl> impl_;
  std::string name_;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;  // em
  float emScale_ = 0;                             // em per font unit
  std::vector<float> asciiAdvances_;              // em; negative until measured
  std::unordered_map<uint32_t, float> otherAdvances_;
  std::unordered_map<uint64_t, FontGlyph> glyphs_;  // (codepoint, pixel size); empty glyphs have width 0
  std::shared_ptr<Texture2D> atlas_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;  // px, the packer's cursor
  uint64_t generation_ = 1;
};

}  // namespace tc
