#pragma once
// Lays a string out in a rectangle: explicit line breaks, greedy word wrapping (a word wider than the
// rectangle breaks between letters), alignment on both axes, and optionally the largest whole font size
// that fits. Positions are measured from the rectangle's top-left corner, x right and y down, in the units
// of the font size (canvas units for canvas texts, px for the overlay). No kerning: texts here are short
// labels and counters, and unkerned advances keep re-layout cheap.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/ui/UiTypes.h"

namespace tc {

class Font;

enum class VerticalOverflow { Overflow, Truncate };

struct TextSettings {
  float fontSize = 14;  // units per em
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  VerticalOverflow verticalOverflow = VerticalOverflow::Overflow;
  float lineSpacing = 1;  // multiple of the font's line height
  bool bestFit = false;
  float minSize = 10;  // units per em, best fit's range
  float maxSize = 40;
};

struct LaidGlyph {
  uint32_t codepoint = 0;
  float x = 0;         // pen position on the baseline, from the rectangle's left edge
  float baseline = 0;  // from the rectangle's top edge, downward
};

struct TextLine {
  int firstGlyph = 0;
  int glyphCount = 0;
  float x = 0;      // left end, after alignment
  float width = 0;  // without spaces at the wrap point
  float baseline = 0;
};

struct TextLayout {
  std::vector<LaidGlyph> glyphs;  // drawable glyphs only (no spaces or breaks)
  std::vector<TextLine> lines;
  float fontSize = 0;  // the size used (best fit may have shrunk or grown it)
  float width = 0;     // widest line
  float height = 0;    // lines x line height
  bool fits = true;    // no line wider than the rectangle and, with truncation off, all lines inside it

  // width / height: the rectangle (units). A missing font gives an empty layout.
  static TextLayout Build(Font* font, std::string_view utf8, float width, float height,
                          const TextSettings& settings);
};

// Decodes UTF-8; a malformed byte reads as U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view text);

}  // namespace tc
