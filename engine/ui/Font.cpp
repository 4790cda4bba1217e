/*
 * Reads a TrueType file with stb_truetype, measures its characters and bakes glyph bitmaps into a
 * growing atlas texture. Load parses the file, stores the metrics per em and creates the first
 * atlas. GetGlyph then looks in the cache, asks Place for room and writes the bitmap, while
 * Advance serves widths from a cache of its own and never touches the atlas. When the atlas can
 * grow no further, ResetAtlas drops the cached glyphs and raises the generation, so glyph pointers
 * must not be kept across that change.
 */
#include "engine/ui/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace tc {
namespace {

constexpr int kAtlasWidth = 1024;          // px
constexpr int kFirstAtlasHeight = 256;     // px
constexpr int kLargestAtlasHeight = 2048;  // px
constexpr int kPadding = 1;                // px between glyphs, so linear filtering does not bleed
constexpr int kLargestPixelSize = 512;     // px per em; larger requests are baked at this size
constexpr uint32_t kAsciiCount = 256;

// The pixel size takes the low 16 bits, which is enough because GetGlyph clamps it to 512 first.
// Codepoint 65 at 32 px gives 65 * 65536 + 32 = 4259872.
uint64_t GlyphKey(uint32_t codepoint, int pixelSize) {
  return (static_cast<uint64_t>(codepoint) << 16) | static_cast<uint64_t>(pixelSize);
}

}  // namespace

struct Font::Impl {
  // stbtt_fontinfo points into these bytes instead of copying them, so they must stay unchanged
  // for as long as info is used.
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
};

Font::Font() : impl_(std::make_unique<Impl>()), asciiAdvances_(kAsciiCount, -1.0f) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read font " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  std::shared_ptr<Font> font(new Font());
  font->impl_->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  auto& bytes = font->impl_->bytes;
  // An empty file gets offset -1, which keeps stb_truetype away from a null buffer and leads to
  // the same error as a file of another format.
  const int offset = bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(bytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&font->impl_->info, bytes.data(), offset)) {
    error = "font " + path + " is not a TrueType font";
    return nullptr;
  }
  font->name_ = path;
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&font->impl_->info, &ascent, &descent, &lineGap);
  // Scale for an em of 1 px. The metrics stored with it are fractions of an em, so callers only
  // multiply by a font size.
  font->emScale_ = stbtt_ScaleForMappingEmToPixels(&font->impl_->info, 1.0f);
  font->ascent_ = static_cast<float>(ascent) * font->emScale_;
  font->descent_ = static_cast<float>(descent) * font->emScale_;
  font->lineGap_ = static_cast<float>(lineGap) * font->emScale_;
  font->ResetAtlas(kAtlasWidth, kFirstAtlasHeight);
  return font;
}

std::shared_ptr<Font> Font::Default(FontStyle style) {
  struct Slot {
    std::shared_ptr<Font> font;
    bool tried = false;
  };
  static Slot slots[2];
  Slot& slot = slots[style == FontStyle::Bold ? 1 : 0];
  // One attempt per style: tried is set before loading, so a failure is remembered and later calls
  // return null without reading the disk or logging again.
  if (!slot.tried) {
    slot.tried = true;
    std::string error;
    slot.font = Load(style == FontStyle::Bold ? kBoldPath : kRegularPath, error);
    if (!slot.font)
      Log::Error("ui: ", error, " (texts in this style draw nothing; install fonts-dejavu-core)");
  }
  return slot.font;
}

float Font::Advance(uint32_t codepoint, float size) {
  float* cached = nullptr;
  if (codepoint < kAsciiCount) {
    cached = &asciiAdvances_[codepoint];
  } else {
    auto [it, inserted] = otherAdvances_.try_emplace(codepoint, -1.0f);
    cached = &it->second;
  }
  // A negative entry means not measured yet. The cache holds em fractions, so one entry serves all
  // sizes: 1024 units in a font of 2048 units per em are stored as 0.5 and give 10 at size 20.
  if (*cached < 0) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(codepoint), &advance, &bearing);
    *cached = static_cast<float>(advance) * emScale_;
  }
  return *cached * size;
}

void Font::ResetAtlas(int width, int height) {
  // A new texture object, not a cleared one, so whoever still holds the old shared pointer keeps
  // the old picture intact.
  atlas_ = std::make_shared<Texture2D>();
  atlas_->image = Image(width, height, Color32{255, 255, 255, 0});
  glyphs_.clear();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  ++generation_;
}

// Shelf packing: glyphs go left to right on a shelf as tall as its tallest glyph; a full atlas doubles in
// height (keeping what is baked) until it reaches its limit, and is then emptied and refilled.
bool Font::Place(int w, int h, int& x, int& y) {
  Image& image = atlas_->image;
  if (w + kPadding > image.width) return false;
  // With the cursor at 1000, a glyph 30 px wide would need 1031 of 1024 px, so it opens a new
  // shelf below the tallest glyph of this one.
  if (shelfX_ + w + kPadding > image.width) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  while (shelfY_ + h + kPadding > image.height) {
    if (image.height >= kLargestAtlasHeight) return false;
    Image taller(image.width, image.height * 2, Color32{255, 255, 255, 0});
    // Only the height changes, so the old rows are a prefix of the new pixels and baked glyphs
    // keep their atlas positions.
    std::copy(image.pixels.begin(), image.pixels.end(), taller.pixels.begin());
    image = std::move(taller);
  }
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + kPadding;
  shelfHeight_ = std::max(shelfHeight_, h + kPadding);
  return true;
}

const FontGlyph* Font::GetGlyph(uint32_t codepoint, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, kLargestPixelSize);
  const uint64_t key = GlyphKey(codepoint, pixelSize);
  // A cached width of 0 marks a glyph without pixels, so a space is answered with null and not
  // measured again.
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second.width > 0 ? &it->second : nullptr;

  const float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, static_cast<float>(pixelSize));
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetCodepointBitmapBox(&impl_->info, static_cast<int>(codepoint), scale, scale, &x0, &y0, &x1, &y1);
  FontGlyph glyph;
  glyph.width = x1 - x0;
  glyph.height = y1 - y0;
  glyph.offsetX = x0;
  glyph.offsetY = y0;
  if (glyph.width <= 0 || glyph.height <= 0) {
    glyph.width = glyph.height = 0;
    glyphs_.emplace(key, glyph);
    return nullptr;
  }
  int ax = 0, ay = 0;
  if (!Place(glyph.width, glyph.height, ax, ay)) {
    Log::Warning("ui: font atlas of ", name_, " is full; starting it again");
    // This also clears glyphs_, so the new glyph is added to the map only after its place is
    // settled.
    ResetAtlas(atlas_->image.width, kFirstAtlasHeight);
    if (!Place(glyph.width, glyph.height, ax, ay)) return nullptr;
  }
  glyph.atlasX = ax;
  glyph.atlasY = ay;
  std::vector<unsigned char> coverage(static_cast<size_t>(glyph.width) * glyph.height);
  stbtt_MakeCodepointBitmap(&impl_->info, coverage.data(), glyph.width, glyph.height, glyph.width, scale,
                            scale, static_cast<int>(codepoint));
  Image& image = atlas_->image;
  for (int row = 0; row < glyph.height; ++row) {
    for (int col = 0; col < glyph.width; ++col) {
      const size_t at = (static_cast<size_t>(ay + row) * image.width + (ax + col)) * 4;
      // Only alpha is written. The colour stays white throughout the atlas, so the quad's colour
      // alone decides how the text is tinted.
      image.pixels[at + 3] = coverage[static_cast<size_t>(row) * glyph.width + col];
    }
  }
  ++atlas_->version;
  return &glyphs_.emplace(key, glyph).first->second;
}

}  // namespace tc
