/*
 * Checks how text is broken into lines, aligned, sized to fit and cut off, and then how it is
 * drawn on a canvas. The layout tests call TextLayout::Build directly and compare its lines with
 * widths and heights taken from the font itself, so they hold for the metrics of the installed
 * font. The drawing test goes through a canvas at two screen sizes and looks at the vertices. All
 * of them are skipped when there is no default font.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiFactory.h"
#include "tests/support/UiFixture.h"

namespace tc::test {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  // A skip in SetUp keeps the test body from running, so the bodies use font without checking it
  // for null.
  void SetUp() override {
    font = Font::Default();
    if (!font) GTEST_SKIP() << "DejaVu Sans is not installed";
  }
  // Adds up the bare advances, without kerning, as a measure that does not depend on the line
  // widths TextLayout reports.
  float Width(std::string_view s, float size) {
    float w = 0;
    for (uint32_t cp : DecodeUtf8(s)) w += font->Advance(cp, size);
    return w;
  }
  std::shared_ptr<Font> font;
};

TEST_F(TextLayoutTest, WordsWrapGreedilyAndAWordWiderThanTheBoxBreaksBetweenLetters) {
  const float size = 20;
  const float box = Width("alpha beta", size) + 1;  // two words fit, three do not
  TextSettings s;
  s.fontSize = size;
  const TextLayout laid = TextLayout::Build(font.get(), "alpha beta gamma", box, 500, s);
  ASSERT_EQ(laid.lines.size(), 2u);
  // The space at the break is not counted: the line is as wide as the two words with the one blank
  // between them.
  EXPECT_NEAR(laid.lines[0].width, Width("alpha beta", size), 1e-3f);
  EXPECT_NEAR(laid.lines[1].width, Width("gamma", size), 1e-3f);
  EXPECT_NEAR(laid.lines[1].baseline - laid.lines[0].baseline, font->LineHeight(size), 1e-3f);
  EXPECT_NEAR(laid.height, 2 * font->LineHeight(size), 1e-3f);
  EXPECT_TRUE(laid.fits);

  // Three letters fit on a line, so eight break into 3 + 3 + 2. The height of 500 is ample, which
  // leaves the broken word as the only reason not to fit.
  const TextLayout narrow = TextLayout::Build(font.get(), "wwwwwwww", Width("www", size) + 0.5f, 500, s);
  EXPECT_EQ(narrow.lines.size(), 3u);
  EXPECT_FALSE(narrow.fits) << "a word broken between letters does not fit";

  // With wrapping off the first line is wider than the box, so the text does not fit although two
  // lines are low enough.
  s.wrap = false;
  const TextLayout oneLine = TextLayout::Build(font.get(), "alpha beta gamma\ndelta", box, 500, s);
  EXPECT_EQ(oneLine.lines.size(), 2u) << "only the explicit break";
  EXPECT_FALSE(oneLine.fits);
}

struct AlignCase {
  TextAnchor anchor;
  float xFactor;  // share of the spare width left of the line
  float yFactor;  // share of the spare height above the block
};

TEST_F(TextLayoutTest, AlignmentSharesTheSpareRoomOnBothAxes) {
  const AlignCase cases[] = {
      {TextAnchor::UpperLeft, 0, 0},     {TextAnchor::MiddleCenter, 0.5f, 0.5f},
      {TextAnchor::LowerRight, 1, 1},    {TextAnchor::UpperRight, 1, 0},
      {TextAnchor::MiddleLeft, 0, 0.5f}, {TextAnchor::LowerCenter, 0.5f, 1},
  };
  const float w = 400, h = 200, size = 24;
  for (const AlignCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    TextSettings s;
    s.fontSize = size;
    s.alignment = c.anchor;
    const TextLayout laid = TextLayout::Build(font.get(), "Coins 500", w, h, s);
    ASSERT_EQ(laid.lines.size(), 1u);
    const float lineWidth = Width("Coins 500", size);
    EXPECT_NEAR(laid.lines[0].x, (w - lineWidth) * c.xFactor, 1e-3f);
    // The baseline is measured downwards from the top of the box: first the share of spare height,
    // then one ascent. If a line were 28 high, MiddleCenter would leave (200 - 28) * 0.5 = 86
    // above it.
    EXPECT_NEAR(laid.lines[0].baseline, (h - font->LineHeight(size)) * c.yFactor + font->Ascent(size), 1e-3f);
    EXPECT_NEAR(laid.glyphs.front().x, laid.lines[0].x, 1e-3f);
  }
}

TEST_F(TextLayoutTest, BestFitTakesTheLargestWholeSizeThatFits) {
  TextSettings s;
  s.bestFit = true;
  s.minSize = 8;
  s.maxSize = 60;
  const float w = 300, h = 100;
  const TextLayout laid = TextLayout::Build(font.get(), "MISSION COMPLETE", w, h, s);
  // A size at either limit would show only the clamping, so the result has to lie strictly between
  // them.
  ASSERT_GT(laid.fontSize, 8);
  ASSERT_LT(laid.fontSize, 60);
  EXPECT_TRUE(laid.fits);
  TextSettings bigger = s;
  // Best fit must be off here so that fontSize, one step above the chosen size, is what gets laid
  // out.
  bigger.bestFit = false;
  bigger.fontSize = laid.fontSize + 1;
  EXPECT_FALSE(TextLayout::Build(font.get(), "MISSION COMPLETE", w, h, bigger).fits);
}

TEST_F(TextLayoutTest, TruncationDropsLinesThatDoNotFitWhole) {
  TextSettings s;
  s.fontSize = 20;
  s.verticalOverflow = VerticalOverflow::Truncate;
  // There is room for two and a half lines; the third would be cut through, so it is dropped
  // whole.
  const TextLayout laid =
      TextLayout::Build(font.get(), "one\ntwo\nthree", 300, font->LineHeight(20) * 2.5f, s);
  EXPECT_EQ(laid.lines.size(), 2u);
}

class TextDrawTest : public UiFixture {};

TEST_F(TextDrawTest, GlyphsAreBakedAtTheirScreenSizeAndDrawnInsideTheirRectangle) {
  if (!Font::Default()) GTEST_SKIP() << "DejaVu Sans is not installed";
  Canvas* canvas = UiFactory::CreateCanvas("Canvas");
  Text* text = UiFactory::CreateText("Label", canvas->transform(), "Level 3", 30);
  text->alignment = TextAnchor::MiddleCenter;
  text->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {300, 80});
  for (Vector2 screen : {Vector2(1280, 720), Vector2(2560, 1440)}) {
    SCOPED_TRACE(screen.x);
    Screen(static_cast<int>(screen.x), static_cast<int>(screen.y));
    ui.BuildDrawLists();
    const DrawList2D& list = *ui.DrawLists().front();
    // The reference width is 1280, so the scale is 1 and then 2. At 2 the rectangle starts at
    // (980, 640) and measures 600 x 160.
    const float scale = screen.x / 1280;
    // The space adds no quad. This is an assertion that stops the test because vertices 0 and 2
    // are read below.
    ASSERT_EQ(list.vertices.size(), 6u * 4);  // "Level3": six glyphs with pixels
    const UiRect box = VertexBounds(list);
    const UiRect rect{(640 - 150) * scale, (360 - 40) * scale, 300 * scale, 80 * scale};
    EXPECT_GE(box.xMin(), rect.xMin());
    EXPECT_LE(box.xMax(), rect.xMax());
    EXPECT_GE(box.yMin(), rect.yMin());
    EXPECT_LE(box.yMax(), rect.yMax());
    // Centred: as much room left as right, within a pixel's rounding and the glyphs' side bearings.
    EXPECT_NEAR(box.xMin() - rect.xMin(), rect.xMax() - box.xMax(), 4 * scale);
    // A capital stands about 0.73 em tall at the baked size.
    EXPECT_NEAR(list.vertices[2].y - list.vertices[0].y, 0.73f * 30 * scale, 2);
  }
}

}  // namespace
}  // namespace tc::test
