/*
 * Checks how LookPanel turns a JSON description into widgets under a canvas. One test loads a
 * valid panel and compares sizes, colours and sprites with what the look tables and the JSON give;
 * the other loads a bad size name and expects an error and no widgets. The load result has to be
 * tested before its layout is used.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "game/ui/LookPanel.h"
#include "game/ui/MenuLook.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

class LookPanelTest : public EngineTest {
 protected:
  Transform* Root() { return UiFactory::CreateCanvas("Canvas")->transform(); }
};

// Card asks for rounding and gets a sprite, Plain does not and has none, and Go gets one though
// its entry never mentions rounding.
TEST_F(LookPanelTest, PaletteAndTypeScaleNamesStandForTheirValuesAndButtonsGetRoundFaces) {
  LoadResult<PanelLayout> layout = LookPanel::Load(R"({"widgets": [
      {"type": "text", "name": "Title", "text": "A", "fontSize": "title", "color": "accent", "anchor": [0, 0]},
      {"type": "image", "name": "Card", "rounded": true, "color": "panel", "anchor": [0, 0], "size": [300, 200]},
      {"type": "image", "name": "Plain", "color": "mine", "anchor": [0, 0]},
      {"type": "button", "name": "Go", "label": "GO", "labelSize": "button", "anchor": [0, 0], "size": [200, 60]}
    ], "colors": {"mine": [0.1, 0.2, 0.3, 1], "accent": [0, 1, 0, 1]}})",
                                                   "test.json", Root());
  ASSERT_TRUE(layout) << layout.error();
  auto* title = layout->Bind<Text>("Title");
  EXPECT_FLOAT_EQ(title->fontSize, look::Size("title"));
  EXPECT_EQ(title->color, Vector4(0, 1, 0, 1)) << "the file's own colour wins over the palette's";
  EXPECT_EQ(layout->Bind<UiImage>("Card")->color, look::Color("panel"));
  EXPECT_NE(layout->Bind<UiImage>("Card")->sprite, nullptr);
  EXPECT_EQ(layout->Bind<UiImage>("Plain")->sprite, nullptr);
  EXPECT_NE(layout->Bind<UiImage>("Go")->sprite, nullptr);
}

// The bad name sits one level down, so the message has to carry the path G/T.
TEST_F(LookPanelTest, AnUnknownSizeNameBuildsNothingAndSaysWhere) {
  Transform* root = Root();
  LoadResult<PanelLayout> layout = LookPanel::Load(
      R"({"widgets": [{"type": "group", "name": "G", "stretch": true, "children": [
          {"type": "text", "name": "T", "fontSize": "huge", "anchor": [0, 0]}]}]})",
      "bad.json", root);
  ASSERT_FALSE(layout);
  EXPECT_EQ(layout.error(), "bad.json: widget G/T: fontSize: no size named \"huge\" in the type scale");
  // Group G is valid in itself, yet it must not be left behind under the root.
  EXPECT_EQ(root->childCount(), 0);
}

}  // namespace
}  // namespace tc::test
