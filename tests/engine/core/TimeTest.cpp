/*
 * Checks how game time drives fixed steps and frame updates. A Clock component counts the
 * FixedUpdate calls that precede each Update and records the delta time both callbacks see. The
 * tests set a time scale, run frames through the engine, then compare those records and the Time
 * readings with worked-out totals.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

struct Clock : Behaviour {
  TC_COMPONENT(Clock)
 public:
  std::vector<int> stepsPerFrame;
  std::vector<float> frameDeltas;
  std::vector<float> stepDeltas;
  int stepsThisFrame = 0;
  void FixedUpdate() override {
    // Counts up until Update stores the number and resets it, so a frame's steps must run before
    // its Update to be booked under that frame.
    ++stepsThisFrame;
    stepDeltas.push_back(Time::deltaTime());
  }
  void Update() override {
    frameDeltas.push_back(Time::deltaTime());
    stepsPerFrame.push_back(stepsThisFrame);
    stepsThisFrame = 0;
  }
};

class TimeTest : public EngineTest {
 protected:
  Clock* clock = GameObject::Create("clock")->AddComponent<Clock>();
  int TotalSteps() const {
    int n = 0;
    for (int s : clock->stepsPerFrame) n += s;
    return n;
  }
};

struct StepCase {
  float frameSeconds;
  int frames;
  float timeScale;
  int expectedSteps;
  int maxStepsInAFrame;
};

TEST_F(TimeTest, PhysicsStepsPerFrameFollowGameTime) {
  const StepCase cases[] = {
      {1.0f / 60, 60, 1, 50, 1},                          // 60 fps: 50 steps a second, never two in a frame
      {0.02f, 100, 1, 100, 1},                            // one step per frame
      {0.05f, 20, 1, 50, 3},                              // 2 or 3 a frame
      {1.0f / 30, 30, 1, 50, 2},    {0.5f, 4, 1, 20, 5},  // long frames are capped at 0.1 s of game time
      {1.0f / 60, 60, 0.5f, 25, 1}, {1.0f / 60, 60, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "frame " << c.frameSeconds << " s, scale " << c.timeScale);
    // A fresh TimeState keeps one case's leftover time out of the next one's step count.
    Engine::Current().time() = TimeState{};
    clock->stepsPerFrame.clear();
    Time::SetTimeScale(c.timeScale);
    Frames(c.frames, c.frameSeconds);
    EXPECT_EQ(TotalSteps(), c.expectedSteps);
    // Update adds an entry even in a frame without steps, so the list is not empty here.
    EXPECT_EQ(*std::max_element(clock->stepsPerFrame.begin(), clock->stepsPerFrame.end()),
              c.maxStepsInAFrame);
  }
}

TEST_F(TimeTest, FrameCallsRunAtTimeScaleZeroWithZeroFrameTime) {
  Time::SetTimeScale(0);
  Frames(5);
  ASSERT_EQ(clock->frameDeltas.size(), 5u);
  for (float dt : clock->frameDeltas) EXPECT_EQ(dt, 0.0f);
  EXPECT_EQ(Time::unscaledDeltaTime(), 1.0f / 60);
  EXPECT_EQ(Time::frameCount(), 5);
  EXPECT_EQ(Time::time(), 0.0f);
}

TEST_F(TimeTest, FixedUpdateReadsTheStepLengthAndFramesTheScaledFrameTime) {
  Time::SetTimeScale(2);
  Frames(30);
  for (float dt : clock->stepDeltas) EXPECT_FLOAT_EQ(dt, 0.02f);
  for (float dt : clock->frameDeltas) EXPECT_FLOAT_EQ(dt, 2.0f / 60);
  // 30 frames of 1/60 s at scale 2 make 1 s of game time, which is 50 steps of 0.02 s.
  EXPECT_EQ(TotalSteps(), 50);
  EXPECT_NEAR(Time::time(), 1.0f, 1e-5);
  EXPECT_NEAR(Time::unscaledTime(), 0.5f, 1e-5);
}

}  // namespace
}  // namespace tc::test
