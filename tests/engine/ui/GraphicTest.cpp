// Fades and fills: what a graphic puts into the draw list.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "tests/support/UiFixture.h"

namespace tc::test {
namespace {

// Places one image at a known spot and reads back the vertices it produces, so fades and fills are
// checked without a renderer.
class GraphicTest : public UiFixture {
 protected:
  GraphicTest() {
    Screen(1280, 720);
    canvas = UiFactory::CreateCanvas("Canvas");
    image = UiFactory::CreateImage("Image", canvas->transform());
    // px 100..300 across, 200..300 down from the top (canvas y 420..520).
    auto* rt = image->GetComponent<RectTransform>();
    rt->pivot = {0, 0};
    rt->Place({0, 0}, {100, 420}, {200, 100});
    rt->pivot = {0, 0};
    image->sprite = std::make_shared<Texture2D>();
  }
  // Rebuilds the draw lists from the image's current state and returns the first by reference.
  // Read it before calling Draw again, which builds the lists anew.
  const DrawList2D& Draw() {
    ui.BuildDrawLists();
    return *ui.DrawLists().front();
  }
  Canvas* canvas;
  UiImage* image;
};

TEST_F(GraphicTest, AFadeReachesItsAlphaOnGameTimeAndStandsStillAtTimeScaleZero) {
  image->CrossFadeAlpha(0, 1.0f);
  // Thirty frames are half a second, so a one-second fade stands at 0.5. The tolerance of 0.02 is
  // little more than one frame's step of 1/60.
  Frames(30);
  EXPECT_NEAR(image->fadeAlpha(), 0.5f, 0.02f);
  Time::SetTimeScale(0);
  // Two seconds of frames would finish the fade if it ignored the time scale.
  Frames(120);
  EXPECT_NEAR(image->fadeAlpha(), 0.5f, 0.02f);
  Time::SetTimeScale(1);
  // Thirty frames remain; one more absorbs rounding in the summed time, so the alpha can be
  // compared exactly.
  Frames(31);
  EXPECT_EQ(image->fadeAlpha(), 0.0f);
  EXPECT_FALSE(image->isFading());
  EXPECT_TRUE(Draw().vertices.empty()) << "a faded-out image draws nothing";

  image->CrossFadeAlpha(1, 0.5f, /*ignoreTimeScale=*/true);
  Time::SetTimeScale(0);
  Frames(31);
  EXPECT_EQ(image->fadeAlpha(), 1.0f) << "a fade on unscaled time runs through a pause";
  EXPECT_EQ(Draw().vertices.front().color.a, 255);
}

TEST_F(GraphicTest, AFadeStartsFromWhereTheLastOneWas) {
  image->CrossFadeAlpha(0, 1.0f);
  Frames(30);
  image->CrossFadeAlpha(1, 1.0f);
  // Checked before any frame runs: the new fade must begin at the current 0.5 and not jump to
  // either end. Half a second later it is halfway from 0.5 to 1, which is 0.75.
  EXPECT_NEAR(image->fadeAlpha(), 0.5f, 0.02f);
  Frames(30);
  EXPECT_NEAR(image->fadeAlpha(), 0.75f, 0.02f);
}

// One fill setting with the two boxes it must produce, on screen and in the picture. For the
// bottom 40% of a 100-pixel-high image the screen box starts at 300 - 40 = 260 and the picture box
// at v 0.6, so the picture is cut and not squeezed.
struct FillCase {
  const char* what;
  FillMethod method;
  FillOrigin origin;
  float amount;
  UiRect px;  // expected extent of the drawn part, top-left origin
  UiRect uv;  // expected extent of its picture coordinates (v down)
};

// The image covers px x 100..300, y 200..300.
const FillCase kFills[] = {
    {"left quarter", FillMethod::Horizontal, FillOrigin::Left, 0.25f, {100, 200, 50, 100}, {0, 0, 0.25f, 1}},
    {"right quarter",
     FillMethod::Horizontal,
     FillOrigin::Right,
     0.25f,
     {250, 200, 50, 100},
     {0.75f, 0, 0.25f, 1}},
    {"bottom 40%", FillMethod::Vertical, FillOrigin::Bottom, 0.4f, {100, 260, 200, 40}, {0, 0.6f, 1, 0.4f}},
    {"top 40%", FillMethod::Vertical, FillOrigin::Top, 0.4f, {100, 200, 200, 40}, {0, 0, 1, 0.4f}},
    {"radial quarter from the top, clockwise",
     FillMethod::Radial360,
     FillOrigin::Top,
     0.25f,
     {200, 200, 100, 50},
     {0.5f, 0, 0.5f, 0.5f}},
    {"radial half from the bottom, clockwise",
     FillMethod::Radial360,
     FillOrigin::Bottom,
     0.5f,
     {100, 200, 100, 100},
     {0, 0, 0.5f, 1}},
    {"radial three quarters from the left",
     FillMethod::Radial360,
     FillOrigin::Left,
     0.75f,
     {100, 200, 200, 100},
     {0, 0, 1, 1}},
};

UiRect UvBounds(const DrawList2D& list) {
  // The bounds start inside out, so the first vertex replaces both. With no vertices they would
  // stay that way, which is why the caller first asserts that the list is not empty.
  Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (const Vertex2D& v : list.vertices) {
    lo = glm::min(lo, Vector2(v.u, v.v));
    hi = glm::max(hi, Vector2(v.u, v.v));
  }
  return UiRect::MinMax(lo, hi);
}

void ExpectNear(const UiRect& actual, const UiRect& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.width, expected.width, tolerance);
  EXPECT_NEAR(actual.height, expected.height, tolerance);
}

TEST_F(GraphicTest, FillAmountsCoverTheRightPartOfTheRectangleAndThePicture) {
  image->type = ImageType::Filled;
  for (const FillCase& c : kFills) {
    SCOPED_TRACE(c.what);
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillAmount = c.amount;
    const DrawList2D& list = Draw();
    ASSERT_FALSE(list.vertices.empty());
    // The tolerances differ because the units do: pixels here, fractions of the whole picture on
    // the next line.
    ExpectNear(VertexBounds(list), c.px, 0.01f);
    ExpectNear(UvBounds(list), c.uv, 1e-4f);
  }
}

// The boxes in the table cannot show the shape inside them, so this test looks at single vertices.
TEST_F(GraphicTest, ARadialQuarterCoversOnlyItsQuadrant) {
  image->type = ImageType::Filled;
  image->fillMethod = FillMethod::Radial360;
  image->fillOrigin = FillOrigin::Top;
  image->fillAmount = 0.25f;
  const DrawList2D& list = Draw();
  // Every triangle has the centre (200, 250) as a corner and lies in the top-right quadrant.
  for (size_t q = 0; q + 3 < list.vertices.size(); q += 4) {
    // Vertices come in groups of four, and the first of each group is the centre that the wedge
    // turns around.
    EXPECT_FLOAT_EQ(list.vertices[q].x, 200);
    EXPECT_FLOAT_EQ(list.vertices[q].y, 250);
    for (size_t k = q; k < q + 4; ++k) {
      // Screen y grows downwards, so the top-right quadrant has x from 200 up and y up to 250,
      // with a little room for rounding.
      EXPECT_GE(list.vertices[k].x, 200 - 1e-3f);
      EXPECT_LE(list.vertices[k].y, 250 + 1e-3f);
    }
  }
  // An amount of zero must give no vertices at all, not a wedge without area.
  image->fillAmount = 0;
  EXPECT_TRUE(Draw().vertices.empty());
}

}  // namespace
}  // namespace tc::test
