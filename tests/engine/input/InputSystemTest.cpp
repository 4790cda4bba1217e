#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "support/EngineTest.h"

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

}  // namespace
}  // namespace tc::test
