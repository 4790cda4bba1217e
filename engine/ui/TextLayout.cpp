/*
 * Turns UTF-8 text into positioned glyphs for a rectangle. Build decodes the string, then LayOut
 * has BreakLines split it into lines that start at x 0, and shifts those by the alignment and
 * gives them baselines. With bestFit, Build repeats LayOut at different sizes and searches on the
 * fits flag it returns. Positions are in the units of the font size, measured from the rectangle's
 * top-left with y down.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"

namespace tc {
namespace {

constexpr uint32_t kReplacement = 0xFFFD;
constexpr float kFitSlack = 1e-3f;  // units; a line exactly as wide as the rectangle fits

// Only these separate words; a no-break space, for one, stays inside its word.
bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t'; }

struct Piece {  // one line before alignment
  std::vector<LaidGlyph> glyphs;
  float width = 0;
};

// Lines of one size, x from the line's start and no baselines yet. `broken` reports a word that had to be
// split because it was wider than the rectangle.
std::vector<Piece> BreakLines(Font& font, const std::vector<uint32_t>& text, float maxWidth, float size,
                              bool wrap, bool& broken) {
  std::vector<Piece> lines(1);
  const float spaceAdvance = font.Advance(' ', size);
  size_t i = 0;
  // Held back until a word follows, so spaces at the end of a line add nothing to its width and do
  // not disturb centring or right alignment.
  float pendingSpace = 0;  // units of spaces between the last word and the next
  while (i < text.size()) {
    const uint32_t cp = text[i];
    if (cp == '\n') {
      lines.emplace_back();
      pendingSpace = 0;
      ++i;
      continue;
    }
    if (IsSpace(cp)) {
      pendingSpace += cp == '\t' ? spaceAdvance * 4 : spaceAdvance;
      ++i;
      continue;
    }
    // The whole word is measured before any glyph is placed, since its full width decides whether
    // it moves to a new line.
    size_t end = i;
    float wordWidth = 0;
    while (end < text.size() && text[end] != '\n' && !IsSpace(text[end])) {
      wordWidth += font.Advance(text[end], size);
      ++end;
    }
    Piece* line = &lines.back();
    bool lineEmpty = line->glyphs.empty();
    bool startsByWrap = false;
    if (wrap && !lineEmpty && line->width + pendingSpace + wordWidth > maxWidth + kFitSlack) {
      lines.emplace_back();
      line = &lines.back();
      lineEmpty = true;
      startsByWrap = true;
    }
    // Spaces before the first word of a paragraph indent it; those at a wrap point vanish.
    float x = lineEmpty ? (startsByWrap ? 0 : pendingSpace) : line->width + pendingSpace;
    pendingSpace = 0;
    for (size_t k = i; k < end; ++k) {
      const float advance = font.Advance(text[k], size);
      // Splits only a word that is too wide for a line of its own. With maxWidth 10 and five
      // glyphs of advance 4, the third would end at 12, so the lines hold 2, 2 and 1 glyphs. A
      // glyph at x 0 stays put even when it alone is too wide.
      if (wrap && x > 0 && x + advance > maxWidth + kFitSlack && wordWidth > maxWidth + kFitSlack) {
        broken = true;
        line->width = x;
        lines.emplace_back();
        line = &lines.back();
        x = 0;
      }
      line->glyphs.push_back({text[k], x, 0});
      x += advance;
    }
    line->width = x;
    i = end;
  }
  return lines;
}

float AlignFactorX(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
      return 0.5f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return 1.0f;
    default:
      return 0.0f;
  }
}

float AlignFactorY(TextAnchor a) {
  switch (a) {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
      return 0.5f;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
      return 1.0f;
    default:
      return 0.0f;
  }
}

TextLayout LayOut(Font& font, const std::vector<uint32_t>& text, float width, float height, float size,
                  const TextSettings& s) {
  TextLayout out;
  out.fontSize = size;
  bool broken = false;
  std::vector<Piece> pieces = BreakLines(font, text, width, size, s.wrap, broken);
  const float lineHeight = font.LineHeight(size) * s.lineSpacing;
  size_t kept = pieces.size();
  // Keeps whole lines only: with height 50 and line height 20, two lines reach 40 and a third
  // would need 60, so kept is 2.
  if (s.verticalOverflow == VerticalOverflow::Truncate) {
    kept = 0;
    while (kept < pieces.size() && static_cast<float>(kept + 1) * lineHeight <= height + kFitSlack) ++kept;
  }
  out.height = static_cast<float>(kept) * lineHeight;
  // A split word counts as not fitting although its parts pass the width check below; otherwise
  // bestFit would accept sizes that cut words.
  out.fits =
      !broken && (s.verticalOverflow == VerticalOverflow::Truncate || out.height <= height + kFitSlack);
  // Negative when the text is taller than the rectangle: middle alignment then spills over both
  // edges, lower alignment over the top.
  const float top = (height - out.height) * AlignFactorY(s.alignment);
  const float alignX = AlignFactorX(s.alignment);
  for (size_t li = 0; li < kept; ++li) {
    const Piece& piece = pieces[li];
    TextLine line;
    line.width = piece.width;
    line.x = (width - piece.width) * alignX;
    line.baseline = top + static_cast<float>(li) * lineHeight + font.Ascent(size);
    line.firstGlyph = static_cast<int>(out.glyphs.size());
    line.glyphCount = static_cast<int>(piece.glyphs.size());
    for (const LaidGlyph& g : piece.glyphs) out.glyphs.push_back({g.codepoint, line.x + g.x, line.baseline});
    out.width = std::max(out.width, piece.width);
    if (piece.width > width + kFitSlack) out.fits = false;
    out.lines.push_back(line);
  }
  return out;
}

}  // namespace

std::vector<uint32_t> DecodeUtf8(std::string_view text) {
  std::vector<uint32_t> out;
  // Each byte yields at most one code point, so this never has to grow.
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    int extra = 0;
    uint32_t cp = 0;
    if (b0 < 0x80) {
      cp = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
      extra = 1;
      cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
      extra = 2;
      cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
      extra = 3;
      cp = b0 & 0x07;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; ok && k <= extra; ++k) {
      if (i + static_cast<size_t>(k) >= text.size()) {
        ok = false;
        break;
      }
      const auto b = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((b & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      cp = (cp << 6) | (b & 0x3F);
    }
    if (!ok) {
      out.push_back(kReplacement);
      // Skips only the lead byte, so the byte that broke the sequence is read afresh: E2 41 gives
      // a replacement and then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

TextLayout TextLayout::Build(Font* font, std::string_view utf8, float width, float height,
                             const TextSettings& settings) {
  // The fontSize check applies with bestFit too, even though the search takes its sizes from
  // minSize and maxSize.
  if (font == nullptr || settings.fontSize <= 0) return {};
  const std::vector<uint32_t> text = DecodeUtf8(utf8);
  if (!settings.bestFit) return LayOut(*font, text, width, height, settings.fontSize, settings);
  // The largest whole size in [minSize, maxSize] that fits; the smallest when none does.
  int lo = static_cast<int>(std::ceil(std::max(1.0f, settings.minSize)));
  // A maxSize below the minimum is raised to it, which leaves a single size to try.
  int hi = static_cast<int>(std::floor(std::max(static_cast<float>(lo), settings.maxSize)));
  TextSettings fitting = settings;
  // Truncated text counts as fitting at any height, so the search must measure with overflow.
  fitting.verticalOverflow = VerticalOverflow::Overflow;
  TextLayout best = LayOut(*font, text, width, height, static_cast<float>(lo), fitting);
  while (lo < hi) {
    // Rounds up so that lo = mid makes progress: for 10 and 11 it tries 11, where rounding down
    // would repeat 10 forever. Throughout, best is the layout at size lo. Halving assumes that
    // text which fits at one size also fits at smaller ones.
    const int mid = lo + (hi - lo + 1) / 2;
    TextLayout trial = LayOut(*font, text, width, height, static_cast<float>(mid), fitting);
    if (trial.fits) {
      lo = mid;
      best = std::move(trial);
    } else {
      hi = mid - 1;
    }
  }
  // Lays out once more at the chosen size, because even the smallest size may be too tall and need
  // its last lines cut.
  if (settings.verticalOverflow == VerticalOverflow::Truncate) {
    best = LayOut(*font, text, width, height, best.fontSize, settings);
  }
  return best;
}

}  // namespace tc
