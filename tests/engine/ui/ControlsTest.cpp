// Press/release controls, sliders and scroll views driven by fingers.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PressControl.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFactory.h"
#include "tests/support/UiFixture.h"

namespace tc::test {
namespace {

// Adds a canvas and a scripted drag to the UI fixture; the scroll tests build on it in turn.
class ControlsTest : public UiFixture {
 protected:
  ControlsTest() {
    Screen(1280, 720);
    canvas = UiFactory::CreateCanvas("Canvas");
  }
  // Presses, moves in equal steps and lifts, with one frame after each event. From y 300 to 430 in
  // four steps the finger visits 332.5, 365, 397.5 and 430, and it lifts where the last move
  // ended.
  void Drag(int id, Vector2 from, Vector2 to, int steps = 4) {
    Finger(id, TouchPhase::Began, from);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      Finger(id, TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      Frames(1);
    }
    Finger(id, TouchPhase::Ended, to);
    Frames(1);
  }
  Canvas* canvas;
};

TEST_F(ControlsTest, APedalReportsWhileHeldAndLetsGoOnLiftOrWhenHidden) {
  RectTransform* panel = UiFactory::CreateRect("VehicleControls", canvas->transform());
  panel->Stretch();
  PressControl* pedal = UiFactory::CreatePressControl("Accel", panel->transform());
  // Anchored to the bottom-right corner, the pedal is centred on (1180, 100) and covers x 1120 to
  // 1240 and y 40 to 160, so the thumb at (900, 300) is well outside it.
  pedal->GetComponent<RectTransform>()->Place({1, 0}, {-100, 100}, {120, 120});
  std::vector<float> values;
  pedal->onValueChanged.AddListener([&](float v) { values.push_back(v); });

  Finger(1, TouchPhase::Began, {1180, 100});
  Frames(1);
  EXPECT_TRUE(pedal->held());
  EXPECT_EQ(pedal->value(), 1);
  Finger(1, TouchPhase::Moved, {900, 300});  // the thumb slides off: still pressing
  Frames(1);
  EXPECT_TRUE(pedal->held());
  Finger(2, TouchPhase::Began, {1180, 100});  // a second finger changes nothing
  Frames(1);
  Finger(1, TouchPhase::Ended, {900, 300});
  Frames(1);
  EXPECT_TRUE(pedal->held()) << "the second finger still holds it";
  Finger(2, TouchPhase::Ended, {1180, 100});
  Frames(1);
  EXPECT_FALSE(pedal->held());
  // Listeners hear changes of state, not fingers: the second finger and the first lift add
  // nothing.
  EXPECT_EQ(values, (std::vector<float>{1, 0}));

  Finger(3, TouchPhase::Began, {1180, 100});
  Frames(1);
  panel->gameObject()->SetActive(false);  // the car is left while the pedal is down
  // Checked without running a frame: hiding the panel must release the pedal at once, or the car
  // would keep its throttle.
  EXPECT_FALSE(pedal->held());
  EXPECT_EQ(values, (std::vector<float>{1, 0, 1, 0}));
  EXPECT_TRUE(ui.IsPointerCapturedByUi(3)) << "the finger is still not the game's";
}

TEST_F(ControlsTest, ASliderFollowsTheFingerAndPlacesItsFill) {
  Slider* slider = UiFactory::CreateSlider("Volume", canvas->transform());
  slider->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {200, 20});  // px 540..740
  slider->minValue = 0;
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  std::vector<float> heard;
  slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  // The press alone already sets a value, (560 - 540) / 200 * 10 = 1, and the single move sets 8.
  // The lift repeats 8 and is not reported.
  Drag(1, {560, 360}, {690, 360}, 1);
  EXPECT_EQ(slider->value(), 8);  // (690 - 540) / 200 * 10 = 7.5, rounded
  EXPECT_EQ(heard, (std::vector<float>{1, 8}));
  // The fill gets its size during layout, so the layout has to run before the width is read: 8 /
  // 10 of 200 is 160.
  ui.UpdateLayout();
  EXPECT_FLOAT_EQ(slider->fillRect->rect().width, 160);

  slider->interactable = false;  // a HUD bar
  // On a live slider this press would give 0.25, rounded to 0. The flag blocks fingers only:
  // SetValue below still works and is clamped to the maximum.
  Drag(2, {545, 360}, {545, 360}, 1);
  EXPECT_EQ(slider->value(), 8);
  slider->SetValue(25);
  EXPECT_EQ(slider->value(), 10);
}

class ScrollTest : public ControlsTest {
 protected:
  ScrollTest() {
    // A 400-unit-tall view (px y 160..560 up) onto 1000 units of rows, 100 each.
    scroll = UiFactory::CreateScrollView("List", canvas->transform(), 1000);
    scroll->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {300, 400});
    scroll->snapRowPitch = 100;
    for (int i = 0; i < 10; ++i) {
      Button* row = UiFactory::CreateButton("Row" + std::to_string(i), scroll->content->transform());
      RectTransform* rt = row->GetComponent<RectTransform>();
      // Each row hangs from the top edge of the content and spans its full width, since the
      // anchors run from 0 to 1 and the width delta is 0. Row 3 starts 300 units down.
      rt->anchorMin = {0, 1};
      rt->anchorMax = {1, 1};
      rt->pivot = {0.5f, 1};
      rt->anchoredPosition = {0, -100.0f * static_cast<float>(i)};
      rt->sizeDelta = {0, 100};
      row->onClickName.AddListener([this](const std::string& n) { clicked.push_back(n); });
    }
    // Runs one frame before any test sends input to the new rows.
    Frames(1);
  }
  ScrollRect* scroll;
  std::vector<std::string> clicked;
};

TEST_F(ScrollTest, ADragMovesTheContentAndTheReleaseSnapsToTheNearestRow) {
  Drag(1, {640, 300}, {640, 430});  // 130 up
  // Positions snap to multiples of 100: 130 goes back to 100, and 100 + 170 = 270 goes on to 300.
  EXPECT_FLOAT_EQ(scroll->contentPosition().y, 100);
  EXPECT_TRUE(clicked.empty()) << "a drag that started on a row is the list's, not the row's";
  Drag(1, {640, 300}, {640, 470});  // 170 more
  EXPECT_FLOAT_EQ(scroll->contentPosition().y, 300);
  Drag(1, {640, 200}, {640, 540}, 8);  // far past the end: the last row stops at the view's bottom
  // 300 + 340 would be 640, but 1000 units of content in a 400-unit view can scroll by 600 at
  // most.
  EXPECT_FLOAT_EQ(scroll->contentPosition().y, 600);
  // One drag of 380 from 600 leaves 220, which snaps to 200; the second reaches the top.
  Drag(1, {640, 540}, {640, 160}, 8);
  Drag(1, {640, 540}, {640, 160}, 8);
  EXPECT_FLOAT_EQ(scroll->contentPosition().y, 0) << "and the first row stops at its top";
}

TEST_F(ScrollTest, RowsClipToTheViewAndOnlyVisibleOnesTakeTaps) {
  Tap({640, 510});  // row 0 is at the top of the view
  EXPECT_EQ(clicked, (std::vector<std::string>{"Row0"}));
  // Row 4 would cover y 60 to 160, just under the view's lower edge at 160, so the tap lands on
  // its rectangle but not on a visible part.
  Tap({640, 120});  // row 4 sits below the view: clipped away
  EXPECT_EQ(clicked.size(), 1u);
  // Scrolled by 300, row 3 takes the place row 0 had, y 460 to 560, and the same tap must now
  // reach it.
  scroll->SetContentPosition({0, 300});
  Frames(1);
  Tap({640, 510});
  EXPECT_EQ(clicked.back(), "Row3");
}

TEST_F(ScrollTest, ExplicitStopsWinOverTheRowPitch) {
  scroll->snapPositions = {0, 250, 600};
  // The row pitch of 100 is still set and could never stop at 250, so the result shows which rule
  // was used.
  Drag(1, {640, 300}, {640, 450});  // 150: nearer 250 than 0
  EXPECT_FLOAT_EQ(scroll->contentPosition().y, 250);
}

}  // namespace
}  // namespace tc::test
