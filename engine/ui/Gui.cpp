/*
 * Turns immediate calls into quads appended to the UiSystem's overlay list and keeps nothing
 * between calls. A picture or box is one quad over the full 0..1 texture range. Text is laid out
 * by TextLayout first, then becomes one quad for each glyph the font returns, cut from the font's
 * atlas.
 */
#include "engine/ui/Gui.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace tc {
namespace {

TextSettings SettingsOf(const GuiStyle& style) {
  TextSettings s;
  s.fontSize = style.fontSize;
  s.alignment = style.alignment;
  s.wrap = style.wrap;
  return s;
}

}  // namespace

int Gui::screenWidth() { return Input::Active().ScreenWidth(); }
int Gui::screenHeight() { return Input::Active().ScreenHeight(); }

void Gui::DrawTexture(const UiRect& rectPx, const std::shared_ptr<Texture2D>& texture, const Vector4& color) {
  if (!texture) return;
  UiSystem::Get().overlay().AddQuad(rectPx.xMin(), rectPx.yMin(), rectPx.xMax(), rectPx.yMax(), 0, 0, 1, 1,
                                    UiColor::ToColor32(color), texture);
}

void Gui::Box(const UiRect& rectPx, const Vector4& color) {
  UiSystem::Get().overlay().AddQuad(rectPx.xMin(), rectPx.yMin(), rectPx.xMax(), rectPx.yMax(), 0, 0, 1, 1,
                                    UiColor::ToColor32(color), nullptr);
}

void Gui::Label(const UiRect& rectPx, std::string_view text, const GuiStyle& style) {
  std::shared_ptr<Font> font = Font::Default(style.fontStyle);
  if (!font || text.empty()) return;
  const TextLayout laid = TextLayout::Build(font.get(), text, rectPx.width, rectPx.height, SettingsOf(style));
  // Glyphs are fetched at a whole pixel size, so 15.6 becomes 16. The floor of 1 keeps a size such
  // as 0.3 from rounding to 0.
  const int pixelSize = std::max(1, static_cast<int>(std::lround(laid.fontSize)));
  DrawList2D& list = UiSystem::Get().overlay();
  const Color32 color = UiColor::ToColor32(style.color);
  for (const LaidGlyph& g : laid.glyphs) {
    const FontGlyph* glyph = font->GetGlyph(g.codepoint, pixelSize);
    if (glyph == nullptr) continue;
    // Read after GetGlyph on each pass, so the UVs divide by the atlas dimensions as they stand
    // after that lookup.
    const Image& atlas = font->atlas()->image;
    const float aw = static_cast<float>(atlas.width), ah = static_cast<float>(atlas.height);
    // The pen position is rounded before the glyph's offset is added: a rect at 10 with g.x 3.4
    // and offset 1 starts at 14.
    const float x0 = std::round(rectPx.xMin() + g.x) + static_cast<float>(glyph->offsetX);
    const float y0 = std::round(rectPx.yMin() + g.baseline) + static_cast<float>(glyph->offsetY);
    list.AddQuad(x0, y0, x0 + static_cast<float>(glyph->width), y0 + static_cast<float>(glyph->height),
                 static_cast<float>(glyph->atlasX) / aw, static_cast<float>(glyph->atlasY) / ah,
                 static_cast<float>(glyph->atlasX + glyph->width) / aw,
                 static_cast<float>(glyph->atlasY + glyph->height) / ah, color, font->atlas());
  }
}

Vector2 Gui::CalcSize(std::string_view text, const GuiStyle& style) {
  std::shared_ptr<Font> font = Font::Default(style.fontStyle);
  TextSettings s = SettingsOf(style);
  // Wrapping goes off because the box passed below has no width to wrap to.
  s.wrap = false;
  const TextLayout laid = TextLayout::Build(font.get(), text, 0, 0, s);
  return {laid.width, laid.height};
}

}  // namespace tc
