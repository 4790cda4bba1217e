/*
 * Drives UI buttons with simulated fingers, a mouse and scripted timelines, and checks which
 * clicks reach their listeners. The fixture builds a canvas on a 1280 by 720 screen and a HUD
 * object that records each click; input is queued and then takes effect as frames are run. Besides
 * clicks, the tests check which pointers the UI keeps from the game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "tests/support/UiFixture.h"

namespace tc::test {
namespace {

// A screen controller that answers all its buttons through one handler, and the level buttons by index.
struct Hud : Behaviour {
  TC_COMPONENT(Hud)
 public:
  std::vector<std::string> clicked;
  std::vector<int> levels;
  void btnClick(const std::string& name) { clicked.push_back(name); }
  void LevelButton(int index) { levels.push_back(index); }
};

class ButtonTest : public UiFixture {
 protected:
  ButtonTest() {
    Screen(1280, 720);
    canvas = UiFactory::CreateCanvas("Canvas");
    hud = GameObject::Create("HUD")->AddComponent<Hud>();
  }
  // Builds a button of 100 by 60 units around the given centre: one at {100, 100} covers x 50 to
  // 150 and y 70 to 130. Its listener is registered with the HUD as owner, which the test of a
  // destroyed owner relies on.
  Button* Make(const std::string& name, Vector2 centre, Transform* parent = nullptr) {
    Button* b = UiFactory::CreateButton(name, parent ? parent : canvas->transform(), name);
    b->GetComponent<RectTransform>()->Place({0, 0}, centre, {100, 60});
    b->onClickName.AddListener(hud, &Hud::btnClick);
    return b;
  }
  Canvas* canvas;
  Hud* hud;
};

TEST_F(ButtonTest, EachButtonReachesTheSharedHandlerWithItsOwnName) {
  Make("btnPause", {100, 100});
  Make("btnResume", {300, 100});
  Make("btnHelp", {500, 100});
  Tap({300, 100});
  Tap({100, 100});
  Tap({500, 110});
  Tap({700, 100});  // on nothing
  EXPECT_EQ(hud->clicked, (std::vector<std::string>{"btnResume", "btnPause", "btnHelp"}));
}

TEST_F(ButtonTest, IntArgumentButtonsPassTheirArgument) {
  for (int i = 0; i < 3; ++i) {
    Button* b = UiFactory::CreateButton("Level", canvas->transform());
    // The three buttons share one name and stand at x 100, 300 and 500, so only the argument tells
    // them apart: taps at 500 and then 100 must give 2 and 0.
    b->GetComponent<RectTransform>()->Place({0, 0}, {100.0f + 200.0f * static_cast<float>(i), 300},
                                            {100, 60});
    b->clickArgument = i;
    b->onClickInt.AddListener(hud, &Hud::LevelButton);
  }
  Tap({500, 300});
  Tap({100, 300});
  EXPECT_EQ(hud->levels, (std::vector<int>{2, 0}));
}

TEST_F(ButtonTest, OnlyAPressReleasedOverAnInteractableButtonClicks) {
  Button* pause = Make("btnPause", {100, 100});
  Finger(1, TouchPhase::Began, {100, 100});
  Frames(1);
  Finger(1, TouchPhase::Moved, {400, 400});  // slid off before lifting
  Frames(1);
  Finger(1, TouchPhase::Ended, {400, 400});
  Frames(1);
  EXPECT_TRUE(hud->clicked.empty());

  // The second half presses and lifts on the button itself, so only the flag can stop the click.
  pause->interactable = false;
  Finger(2, TouchPhase::Began, {100, 100});
  Frames(1);
  EXPECT_TRUE(ui.IsPointerCapturedByUi(2)) << "a disabled button still keeps the press from the game";
  Finger(2, TouchPhase::Ended, {100, 100});
  Frames(1);
  EXPECT_TRUE(hud->clicked.empty());
}

TEST_F(ButtonTest, AListenerWhoseOwnerIsDestroyedIsSkipped) {
  Make("btnPause", {100, 100});
  int plainCalls = 0;
  // This listener has no owner, so it must still run after the HUD is gone. That shows the tap
  // arrived and that just the dead owner's listener was skipped.
  canvas->GetComponentInChildren<Button>()->onClick.AddListener([&] { ++plainCalls; });
  // The listener stays registered while its owner goes. From here on the hud pointer must not be
  // used.
  Destroy(hud->gameObject());
  Frames(1);
  Tap({100, 100});
  EXPECT_EQ(plainCalls, 1);
}

TEST_F(ButtonTest, APressOnAButtonBelongsToTheUiUntilItLifts) {
  Make("btnPause", {100, 100});
  Finger(1, TouchPhase::Began, {100, 100});
  Finger(2, TouchPhase::Began, {800, 500});
  Frames(1);
  EXPECT_TRUE(ui.IsPointerCapturedByUi(1));
  // Finger 2 went down on empty space, so it stays with the game.
  EXPECT_FALSE(ui.IsPointerCapturedByUi(2));
  Finger(1, TouchPhase::Moved, {800, 300});  // dragged off the button: still not the camera's
  Frames(1);
  EXPECT_TRUE(ui.IsPointerCapturedByUi(1));
  // Capture is decided where the press began and lasts until the lift; being over the UI follows
  // the current position. After the drag the two answers differ for the same finger.
  EXPECT_FALSE(ui.IsPointerOverUi(1));
  MouseMove({100, 100});
  Frames(1);
  EXPECT_TRUE(ui.IsPointerOverUi());  // the mouse hovering, no button held
}

TEST_F(ButtonTest, TheMouseAndAFingerAtTheSamePlaceClickOnce) {
  Make("btnPause", {100, 100});
  Finger(0, TouchPhase::Began, {100, 100});
  MouseDown({100, 100});
  Frames(1);
  Finger(0, TouchPhase::Ended, {100, 100});
  MouseUp({100, 100});
  // The extra frame gives a late second click the chance to show up.
  Frames(2);
  EXPECT_EQ(hud->clicked.size(), 1u);
}

struct ClickCase {
  const char* script;
  std::vector<std::string> clicked;
  bool warned;
};

TEST_F(ButtonTest, TheTimelineClicksTheActiveInteractableButtonOfThatName) {
  Make("btnResume", {300, 100});
  // The button below is active itself but sits under an inactive panel, so its parents must count
  // when the timeline looks for it.
  RectTransform* hiddenPanel = UiFactory::CreateRect("PausePanel", canvas->transform());
  Make("btnMainMenu", {100, 100}, hiddenPanel->transform());
  hiddenPanel->gameObject()->SetActive(false);
  Button* locked = Make("btnNext", {500, 100});
  locked->interactable = false;

  const ClickCase cases[] = {
      {"0 click btnResume\n", {"btnResume"}, false},
      {"0 click btnMainMenu\n", {}, true},
      {"0 click btnNext\n", {}, true},
      {"0 click btnResume\n0.1 click btnResume\n", {"btnResume", "btnResume"}, false},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.script);
    // The HUD is shared by all cases, so its record is emptied first; the log capture is new in
    // each pass for the same reason.
    hud->clicked.clear();
    LogCapture log;
    std::string error;
    auto timeline = InputTimeline::Parse(c.script, error);
    ASSERT_TRUE(timeline) << error;
    // Times already past (the run's clock keeps going between cases) play in the first frame.
    InputSystem::Get().PlayTimeline(*timeline);
    // By the last case the earlier ones have run nine frames, 0.15 s at 60 frames a second, so its
    // clicks at 0 and 0.1 are both past and must both still play.
    Frames(3);
    EXPECT_EQ(hud->clicked, c.clicked);
    EXPECT_EQ(log.Contains("unknown UI button"), c.warned);
  }
}

}  // namespace
}  // namespace tc::test
