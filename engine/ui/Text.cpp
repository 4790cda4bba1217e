/*
 * Draws a string as one textured rectangle per glyph, with two caches in front of the costly
 * steps. layout() rebuilds line breaking and positions when its key no longer matches; Populate
 * then fetches glyph bitmaps again when the layout, the pixel size or the font's atlas generation
 * changed. Layout works in canvas units and bitmaps in whole pixels, so Populate converts between
 * the two. The preferred sizes build throwaway layouts and leave both caches alone.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace tc {

Text::Text() { raycastTarget = false; }

// The string is compared last, so a differing number or setting decides before its characters are
// read.
bool Text::Key::Matches(const std::string& t, Font* f, const TextSettings& s, float w, float h) const {
  return font == f && width == w && height == h && settings.fontSize == s.fontSize &&
         settings.alignment == s.alignment && settings.wrap == s.wrap &&
         settings.verticalOverflow == s.verticalOverflow && settings.lineSpacing == s.lineSpacing &&
         settings.bestFit == s.bestFit && settings.minSize == s.minSize && settings.maxSize == s.maxSize &&
         text == t;
}

TextSettings Text::Settings() const {
  return {fontSize, alignment, wrap, verticalOverflow, lineSpacing, bestFit, minSize, maxSize};
}

Font* Text::usedFont() {
  if (!font) font = Font::Default(fontStyle);
  return font.get();
}

const TextLayout& Text::layout() {
  Font* f = usedFont();
  const RectTransform* rect = rectTransform();
  const float w = rect ? rect->rect().width : 0.0f;
  const float h = rect ? rect->rect().height : 0.0f;
  const TextSettings s = Settings();
  if (!key_.Matches(text, f, s, w, h)) {
    layout_ = TextLayout::Build(f, text, w, h, s);
    key_ = {text, f, s, w, h};
    // layout_ is overwritten in place and keeps its address, so the pointer test in Populate would
    // not notice new content without this.
    cache_.layout = nullptr;
  }
  return layout_;
}

// Measures at fontSize, even with bestFit on. Newlines still break, so this is the width of the
// widest line.
float Text::preferredWidth() {
  TextSettings s = Settings();
  s.wrap = false;
  s.bestFit = false;
  return TextLayout::Build(usedFont(), text, 0, 0, s).width;
}

float Text::preferredHeight() {
  const RectTransform* rect = rectTransform();
  TextSettings s = Settings();
  s.bestFit = false;
  // Truncation against the height of 0 passed below would drop the lines that are to be measured.
  s.verticalOverflow = VerticalOverflow::Overflow;
  return TextLayout::Build(usedFont(), text, rect ? rect->rect().width : 0.0f, 0, s).height;
}

void Text::Populate(UiDrawContext& context, const RectTransform& rect) {
  if (text.empty()) return;
  const Vector4 c = drawColor();
  if (c.a <= 0) return;
  const TextLayout& laid = layout();
  Font* f = usedFont();
  if (f == nullptr || laid.glyphs.empty()) return;

  // Glyphs are baked at the size they cover on screen, so they map one to one onto pixels.
  const Affine2D& toPx = context.toPx();
  // The root of the determinant is the mean scale under rotation or uneven scaling. The y flip
  // makes the determinant negative, hence abs: a = 1.5 and d = -1.5 give 2.25 and so 1.5 px per
  // unit.
  const float unitPx = std::sqrt(std::abs(toPx.a * toPx.d - toPx.b * toPx.c));  // px per canvas unit here
  const int pixelSize = std::max(1, static_cast<int>(std::lround(laid.fontSize * unitPx)));
  if (cache_.layout != &laid || cache_.pixelSize != pixelSize || cache_.generation != f->generation()) {
    const auto bake = [&] {
      cache_.glyphs.clear();
      cache_.glyphs.reserve(laid.glyphs.size());
      for (const LaidGlyph& g : laid.glyphs) cache_.glyphs.push_back(f->GetGlyph(g.codepoint, pixelSize));
    };
    // The generation is read before baking because GetGlyph itself can change it, which would
    // leave the pointers collected so far stale.
    const uint64_t before = f->generation();
    bake();
    // Baking may have emptied the atlas part way through; bake the lot again into the fresh one.
    if (f->generation() != before) bake();
    cache_.layout = &laid;
    cache_.pixelSize = pixelSize;
    cache_.generation = f->generation();
  }

  const std::shared_ptr<Texture2D>& atlas = f->atlas();
  const float aw = static_cast<float>(atlas->image.width);
  const float ah = static_cast<float>(atlas->image.height);
  const UiRect& r = rect.rect();
  // Differs from unitPx by the rounding of pixelSize: size 14 at 1.53 px per unit bakes at 21 px,
  // so this is 1.5. Dividing by it turns bitmap pixels back into layout units.
  const float bakedPerUnit = static_cast<float>(pixelSize) / laid.fontSize;  // px of the bitmap per unit
  // True for an unrotated, evenly scaled map that only flips y; other maps need the corners
  // transformed by AddRect.
  const bool upright = toPx.IsAxisAligned() && toPx.a > 0 && toPx.d < 0 && std::abs(toPx.a + toPx.d) < 1e-4f;
  for (size_t i = 0; i < laid.glyphs.size(); ++i) {
    const FontGlyph* glyph = cache_.glyphs[i];
    if (glyph == nullptr) continue;
    const LaidGlyph& g = laid.glyphs[i];
    const UiRect uv{static_cast<float>(glyph->atlasX) / aw, static_cast<float>(glyph->atlasY) / ah,
                    static_cast<float>(glyph->width) / aw, static_cast<float>(glyph->height) / ah};
    const Vector2 pen{r.xMin() + g.x, r.yMax() - g.baseline};  // the element's frame, y up
    if (upright) {
      // Whole pixels keep the baked bitmap sharp.
      const Vector2 penPx = toPx.Apply(pen);
      const float x0 = std::round(penPx.x) + static_cast<float>(glyph->offsetX);
      const float y0 = std::round(penPx.y) + static_cast<float>(glyph->offsetY);
      context.AddPixelRect(x0, y0, x0 + static_cast<float>(glyph->width),
                           y0 + static_cast<float>(glyph->height), uv, c, atlas);
    } else {
      const float left = pen.x + static_cast<float>(glyph->offsetX) / bakedPerUnit;
      // offsetY counts downward in pixels, so it is subtracted in this y-up frame.
      const float top = pen.y - static_cast<float>(glyph->offsetY) / bakedPerUnit;
      const UiRect box{left, top - static_cast<float>(glyph->height) / bakedPerUnit,
                       static_cast<float>(glyph->width) / bakedPerUnit,
                       static_cast<float>(glyph->height) / bakedPerUnit};
      context.AddRect(box, uv, c, atlas);
    }
  }
}

}  // namespace tc
