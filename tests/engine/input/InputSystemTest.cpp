#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

// What a behaviour sees of the Space key in frames and in physics steps.
struct JumpReader : Behaviour {
  TC_COMPONENT(JumpReader)
 public:
  int frameDowns = 0;
  int stepDowns = 0;
  void Update() override { frameDowns += Input::GetKeyDown(KeyCode::Space); }
  void FixedUpdate() override { stepDowns += Input::GetButtonDown("Jump"); }
};

using InputSystemTest = EngineTest;

TEST_F(InputSystemTest, ATimelinePressReachesTheFrameAndTheNextPhysicsStepOnce) {
  InputSystem& input = InputSystem::Get();
  std::string error;
  auto timeline = InputTimeline::Parse("0.1 key down Space\n0.3 key up Space\n", error);
  ASSERT_TRUE(timeline) << error;
  input.PlayTimeline(*timeline);
  auto* reader = GameObject::Create("reader")->AddComponent<JumpReader>();
  Frames(30);
  EXPECT_EQ(reader->frameDowns, 1);
  EXPECT_EQ(reader->stepDowns, 1);
  EXPECT_TRUE(input.timelineFinished());
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

// A scripted pad press, through the system's own pad and the mapper, is the jump press of the table: the
// game sees it as it sees the keyboard's, in the frame and in the next physics step.
TEST_F(InputSystemTest, WithoutAWindowTheTimelineDrivesThePadThroughTheMapper) {
  static const GamepadBinding table[] = {
      {GamepadControl::Button(GamepadButton::South), PadFeed::Press, {KeyCode::Space}, "Jump"},
      {GamepadControl::Axis(GamepadAxis::LeftY), PadFeed::Stick, {}, "Vertical"},
  };
  InputSystem& input = InputSystem::Get();
  input.gamepadMapper().SetBindings(table);
  std::string error;
  auto timeline = InputTimeline::Parse("0.1 pad down South\n0.3 pad up South\n0.4 pad axis LeftY 1\n", error);
  ASSERT_TRUE(timeline) << error;
  input.PlayTimeline(*timeline);
  auto* reader = GameObject::Create("reader")->AddComponent<JumpReader>();
  Frames(30);
  EXPECT_EQ(reader->frameDowns, 1);
  EXPECT_EQ(reader->stepDowns, 1);
  EXPECT_TRUE(input.gamepad().connected()) << "a scripted pad counts as plugged in";
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
  EXPECT_EQ(Input::LastDevice(), InputDevice::Gamepad);
}

}  // namespace
}  // namespace tc::test
