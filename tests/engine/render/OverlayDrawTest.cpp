// The UI's 2D lists land at their pixel places over the 3D view, at any screen size.
#include <gtest/gtest.h>

#include <string>

#include "tests/engine/render/OffscreenRenderTest.h"

namespace tc::test {
namespace {

struct ScreenSize {
  int width, height;  // px
};

class OverlayDrawTest : public test::OffscreenRenderTest, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  std::pair<int, int> FrameSize() const override { return {GetParam().width, GetParam().height}; }
};

bool Magenta(Color32 c) { return c.r > 240 && c.g < 15 && c.b > 240; }

TEST_P(OverlayDrawTest, QuadsLandOnTheirPixelsInOrder) {
  MakeCamera({0, 0, -5}, {0, 0, 0});
  const int w = GetParam().width, h = GetParam().height;
  DrawList2D list;
  list.AddQuad(20, 30, 60, 50, 0, 0, 1, 1, {255, 0, 255, 255}, nullptr);
  // A 2x2 picture drawn 40 px wide, nearest texels: its top-left texel must show at the top-left.
  auto picture = std::make_shared<Texture2D>();
  picture->filterLinear = false;
  picture->image = Image(2, 2);
  picture->image.Set(0, 0, {255, 0, 0, 255});
  picture->image.Set(1, 0, {0, 255, 0, 255});
  picture->image.Set(0, 1, {0, 0, 255, 255});
  picture->image.Set(1, 1, {255, 255, 0, 255});
  list.AddQuad(w - 50.0f, h - 50.0f, w - 10.0f, h - 10.0f, 0, 0, 1, 1, {255, 255, 255, 255}, picture);
  renderer->SubmitOverlay(list);
  // A later list draws over an earlier one.
  DrawList2D over;
  over.AddQuad(40, 30, 60, 50, 0, 0, 1, 1, {0, 0, 0, 255}, nullptr);
  renderer->AddOverlaySource([&over](std::vector<const DrawList2D*>& lists) { lists.push_back(&over); });

  const Image frame = Shoot();
  EXPECT_TRUE(Magenta(At(frame, 21, 31)));
  EXPECT_TRUE(Magenta(At(frame, 38, 48)));
  EXPECT_EQ(At(frame, 50, 40), (Color32{0, 0, 0, 255})) << "the source's list is drawn after";
  EXPECT_FALSE(Magenta(At(frame, 18, 40)));
  EXPECT_FALSE(Magenta(At(frame, 30, 28)));
  EXPECT_FALSE(Magenta(At(frame, 30, 51)));
  EXPECT_EQ(At(frame, w - 40, h - 40), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(At(frame, w - 20, h - 40), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(At(frame, w - 40, h - 20), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(At(frame, w - 20, h - 20), (Color32{255, 255, 0, 255}));

  // Submitted lists last one frame; sources are asked every frame.
  const Image next = Shoot();
  EXPECT_FALSE(Magenta(At(next, 25, 40)));
  EXPECT_EQ(At(next, 50, 40), (Color32{0, 0, 0, 255}));
}

// The UI's font atlas grows and is drawn again: a picture whose version moved is uploaded again.
TEST_P(OverlayDrawTest, APictureIsUploadedAgainWhenItsVersionChanges) {
  MakeCamera({0, 0, -5}, {0, 0, 0});
  auto picture = std::make_shared<Texture2D>();
  picture->image = Image(4, 4, {255, 0, 0, 255});
  DrawList2D list;
  list.AddQuad(10, 10, 50, 50, 0, 0, 1, 1, {255, 255, 255, 255}, picture);
  renderer->SubmitOverlay(list);
  EXPECT_EQ(At(Shoot(), 30, 30), (Color32{255, 0, 0, 255}));
  picture->image = Image(8, 8, {0, 255, 0, 255});
  renderer->SubmitOverlay(list);
  EXPECT_EQ(At(Shoot(), 30, 30), (Color32{255, 0, 0, 255})) << "same version: the uploaded copy stands";
  ++picture->version;
  renderer->SubmitOverlay(list);
  EXPECT_EQ(At(Shoot(), 30, 30), (Color32{0, 255, 0, 255}));
}

// A HUD alternates pictures (a button's disc, then its label): commands of one picture share a draw when
// nothing drawn between them covers the same pixels, and keep their order where something does.
TEST_P(OverlayDrawTest, CommandsOfOnePictureShareADrawUnlessSomethingBetweenOverlaps) {
  MakeCamera({0, 0, -5}, {0, 0, 0});
  Shoot();
  const int sceneDraws = renderer->stats().drawCalls;
  const auto picture = [](Color32 colour) {
    auto p = std::make_shared<Texture2D>();
    p->image = Image(2, 2, colour);
    return p;
  };
  const auto red = picture({255, 0, 0, 255}), green = picture({0, 255, 0, 255});
  const Color32 white{255, 255, 255, 255};
  DrawList2D list;
  for (int k = 0; k < 3; ++k) {
    const float x = 10.0f + 50.0f * static_cast<float>(k);
    list.AddQuad(x, 10, x + 20, 30, 0, 0, 1, 1, white, red);
    list.AddQuad(x + 25, 10, x + 45, 30, 0, 0, 1, 1, white, green);
  }
  renderer->SubmitOverlay(list);
  Image frame = Shoot();
  EXPECT_EQ(renderer->stats().drawCalls - sceneDraws, 2);
  EXPECT_EQ(At(frame, 120, 20), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(At(frame, 145, 20), (Color32{0, 255, 0, 255}));

  // A red square over the first green one must still be drawn after it.
  list.AddQuad(40, 15, 50, 25, 0, 0, 1, 1, white, red);
  renderer->SubmitOverlay(list);
  frame = Shoot();
  EXPECT_EQ(renderer->stats().drawCalls - sceneDraws, 3);
  EXPECT_EQ(At(frame, 45, 20), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(At(frame, 52, 20), (Color32{0, 255, 0, 255}));
}

TEST_P(OverlayDrawTest, AClipRectangleCountsRowsFromTheTop) {
  MakeCamera({0, 0, -5}, {0, 0, 0});
  DrawList2D list;
  list.AddQuad(0, 0, 100, 100, 0, 0, 1, 1, {255, 0, 255, 255}, nullptr, 10, 20, 30, 5);
  renderer->SubmitOverlay(list);
  const Image frame = Shoot();
  EXPECT_TRUE(Magenta(At(frame, 11, 21)));
  EXPECT_TRUE(Magenta(At(frame, 38, 24)));
  EXPECT_FALSE(Magenta(At(frame, 11, 26)));
  EXPECT_FALSE(Magenta(At(frame, 41, 21)));
  EXPECT_FALSE(Magenta(At(frame, 11, 18)));
}

INSTANTIATE_TEST_SUITE_P(Sizes, OverlayDrawTest,
                         ::testing::Values(ScreenSize{320, 180}, ScreenSize{200, 300}),
                         [](const ::testing::TestParamInfo<ScreenSize>& size) {
                           return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });

}  // namespace
}  // namespace tc::test
