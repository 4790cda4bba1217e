/*
 * Checks that immediate-mode drawing reaches the overlay draw list at whole-pixel places. A
 * component draws one texture and one label from OnGUI, the test runs a few frames, and the bounds
 * of the resulting vertices are compared with the expected pixels. The overlay is read as the last
 * of the draw lists, so their order matters here.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/Gui.h"
#include "tests/support/UiFixture.h"

namespace tc::test {
namespace {

// Draws a crosshair at its own pixel size in the middle of the screen and a read-out, each repaint.
struct Crosshair : Behaviour {
  TC_COMPONENT(Crosshair)
 public:
  std::shared_ptr<Texture2D> texture;
  void OnGUI() override {
    // Each half is rounded down before the subtraction: on a 1281 x 721 screen a 33 x 31 picture
    // starts at 640 - 16 = 624 and 360 - 15 = 345.
    const int w = texture->image.width, h = texture->image.height;
    Gui::DrawTexture(
        {static_cast<float>(Gui::screenWidth() / 2 - w / 2),
         static_cast<float>(Gui::screenHeight() / 2 - h / 2), static_cast<float>(w), static_cast<float>(h)},
        texture);
    Gui::Label({10, 10, 300, 30}, "FPS: 60.0");
  }
};

class GuiTest : public UiFixture {};

TEST_F(GuiTest, OverlayDrawingLandsAtPixelPlacesAndIsRedoneEachFrame) {
  if (!Font::Default()) GTEST_SKIP() << "DejaVu Sans is not installed";
  Screen(1281, 721);
  auto* crosshair = GameObject::Create("Camera")->AddComponent<Crosshair>();
  crosshair->texture = std::make_shared<Texture2D>();
  crosshair->texture->image = Image(33, 31);
  Frames(3);
  const DrawList2D& overlay = *ui.DrawLists().back();
  ASSERT_EQ(overlay.commands.size(), 2u) << "one picture, one run of glyphs: nothing piles up over frames";
  EXPECT_EQ(overlay.commands[0].texture, crosshair->texture);
  const UiRect box = VertexBounds(overlay, 0, 4);
  EXPECT_EQ(box, (UiRect{640 - 16, 360 - 15, 33, 31}));  // integer halving, as pixels
  // The picture's quad takes vertices 0 to 3, so everything from 4 on belongs to the label.
  const UiRect text = VertexBounds(overlay, 4);
  EXPECT_GE(text.xMin(), 10);
  EXPECT_GE(text.yMin(), 10);
  EXPECT_LE(text.yMax(), 40);
}

}  // namespace
}  // namespace tc::test
