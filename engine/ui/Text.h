#pragma once
// A text in a rectangle, drawn from a font atlas. Settings are plain fields; the layout is redone only when
// the string, a setting or the rectangle's size changed since the last one.
#include <memory>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace tc {

class Text : public Graphic {
  TC_COMPONENT(Text)

 public:
  Text();

  std::string text;
  std::shared_ptr<Font> font;  // null: the system's DejaVu Sans in fontStyle
  FontStyle fontStyle = FontStyle::Normal;
  float fontSize = 14;  // canvas units per em
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  VerticalOverflow verticalOverflow = VerticalOverflow::Overflow;
  float lineSpacing = 1;
  bool bestFit = false;
  float minSize = 10;  // canvas units per em
  float maxSize = 40;

  // The layout for the rectangle's last layout (canvas units from its top-left, y down).
  const TextLayout& layout();
  // Size the text takes unwrapped (canvas units).
  float preferredWidth();
  float preferredHeight();
  Font* usedFont();

  void Populate(UiDrawContext& context, const RectTransform& rect) override;

 private:
  struct Key {
    std::string text;
    Font* font = nullptr;
    TextSettings settings;
    float width = -1, height = -1;
    bool Matches(const std::string& t, Font* f, const TextSettings& s, float w, float h) const;
  };
  struct GlyphCache {  // atlas entries of the laid glyphs at one pixel size
    int pixelSize = 0;
    uint64_t generation = 0;
    const TextLayout* layout = nullptr;
    std::vector<const FontGlyph*> glyphs;
  };
  TextSettings Settings() const;

  Key key_;
  TextLayout layout_;
  GlyphCache cache_;
};

}  // namespace tc
