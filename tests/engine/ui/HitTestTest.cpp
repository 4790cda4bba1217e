/*
 * Probes the UI ray cast with screen points to check that hits follow layout, safe area,
 * transforms and canvas order. The fixture builds a canvas with three images; a test sets the
 * screen, runs UpdateLayout and asks HitName what lies under a pixel. Layout has to be run again
 * after each change and before the next probe. Pixels count from the bottom left, with y growing
 * upwards.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/math/Quat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "tests/support/UiFixture.h"

namespace tc::test {
namespace {

class HitTestTest : public UiFixture {
 protected:
  HitTestTest() {
    canvas = UiFactory::CreateCanvas("Hud");
    Add("BottomLeft", {0, 0}, {100, 100}, {160, 80});
    Add("TopRight", {1, 1}, {-100, -60}, {120, 60});
    Add("Centre", {0.5f, 0.5f}, {0, 0}, {200, 200});
  }
  // The pivot stays in the centre here, so the position is the offset of the element's centre from
  // its anchor point, in canvas units.
  RectTransform* Add(const char* name, Vector2 anchor, Vector2 position, Vector2 size) {
    auto* rt = UiFactory::CreateImage(name, canvas->transform())->GetComponent<RectTransform>();
    rt->Place(anchor, position, size);
    return rt;
  }
  // An empty string stands for no hit; no element here has an empty name.
  std::string HitName(Vector2 px) {
    const UiSystem::Hit hit = ui.Raycast(px);
    return hit ? hit.element->gameObject()->name() : "";
  }
  Canvas* canvas;
};

struct ScreenCase {
  int width, height;
  UiInsets insets;
  const char* element;
  Vector2 centrePx;  // where the element's centre lands on this screen
  Vector2 halfPx;    // its half size in px
};

// 1280x720 is the reference: one unit per pixel. 2400x1080 with a 120 px inset on the left: the safe area
// is 2280x1080, the smaller factor 1080/720 = 1.5, and the root starts 80 units (120 px) in.
const ScreenCase kScreens[] = {
    {1280, 720, {}, "BottomLeft", {100, 100}, {80, 40}},
    {1280, 720, {}, "TopRight", {1180, 660}, {60, 30}},
    {1280, 720, {}, "Centre", {640, 360}, {100, 100}},
    {2400, 1080, {120, 0, 0, 0}, "BottomLeft", {270, 150}, {120, 60}},
    {2400, 1080, {120, 0, 0, 0}, "TopRight", {2250, 990}, {90, 45}},
    {2400, 1080, {120, 0, 0, 0}, "Centre", {1260, 540}, {150, 150}},
};

TEST_F(HitTestTest, AnchoredElementsAreHitWhereTheScaledCanvasPutsThem) {
  for (const ScreenCase& c : kScreens) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " " << c.element);
    Screen(c.width, c.height, c.insets);
    ui.UpdateLayout();
    EXPECT_EQ(HitName(c.centrePx), c.element);
    // This probe lies 2 px inside the upper right corner and the next two lie 2 px beyond the
    // right and lower edges, so a wrong scale shows even where the centre still matches.
    EXPECT_EQ(HitName(c.centrePx + c.halfPx - Vector2(2, 2)), c.element);
    EXPECT_NE(HitName(c.centrePx + Vector2(c.halfPx.x + 2, 0)), c.element);
    EXPECT_NE(HitName(c.centrePx - Vector2(0, c.halfPx.y + 2)), c.element);
  }
}

TEST_F(HitTestTest, TheSafeAreaKeepsEdgeAnchoredElementsOutOfTheInset) {
  Screen(2400, 1080, {120, 0, 0, 0});
  auto* edge = Add("Edge", {0, 0.5f}, {0, 0}, {40, 40});
  // With the pivot on its left side the 40-unit square covers x 120 to 180 at scale 1.5. A centred
  // pivot would spread it over 90 to 150, and the probe at 100 would hit it.
  edge->pivot = {0, 0.5f};
  ui.UpdateLayout();
  EXPECT_EQ(HitName({100, 540}), "");      // inside the inset
  EXPECT_EQ(HitName({125, 540}), "Edge");  // just inside the safe area
}

TEST_F(HitTestTest, RotationAndScaleMoveTheHitArea) {
  Screen(1280, 720);
  auto* bar = Add("Bar", {0.5f, 0.5f}, {0, -250}, {200, 40});  // centred at (640, 110)
  bar->transform()->SetLocalRotation(Quat::Euler(0, 0, 90));
  ui.UpdateLayout();
  EXPECT_EQ(HitName({640, 110 + 90}), "Bar");  // stood upright: 200 tall
  EXPECT_EQ(HitName({640 + 90, 110}), "");
  bar->transform()->SetLocalRotation(Quat::Identity());
  // Doubled in width, the bar reaches from x 440 to 840, so 830 hits and 850 misses.
  bar->transform()->SetLocalScale({2, 1, 1});
  ui.UpdateLayout();
  EXPECT_EQ(HitName({640 + 190, 110}), "Bar");
  EXPECT_EQ(HitName({640 + 210, 110}), "");
}

TEST_F(HitTestTest, InactivePanelsAndHigherCanvasesDecideWhatIsHit) {
  Screen(1280, 720);
  Canvas* popup = UiFactory::CreateCanvas("Popup");
  popup->sortOrder = 1;
  UiImage* cover = UiFactory::CreateImage("Cover", popup->transform());
  cover->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {50, 50});
  ui.UpdateLayout();
  EXPECT_EQ(HitName({640, 360}), "Cover");
  // The cover is taken out of the way twice, first by switching off its canvas and then by
  // raycastTarget alone; both times the ray reaches Centre on the lower canvas.
  popup->gameObject()->SetActive(false);
  ui.UpdateLayout();
  EXPECT_EQ(HitName({640, 360}), "Centre");
  cover->raycastTarget = false;
  popup->gameObject()->SetActive(true);
  ui.UpdateLayout();
  EXPECT_EQ(HitName({640, 360}), "Centre");
}

}  // namespace
}  // namespace tc::test
