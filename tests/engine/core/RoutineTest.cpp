/*
 * Runs coroutines on a behaviour and follows them through the strings they append to steps.
 * StartCoroutine runs a routine up to its first wait, and the engine resumes it as frames pass.
 * Time waits follow scaled game time, a nested routine holds up its parent, and deactivating or
 * destroying the object ends its routines. The engine's routine count shows whether something was
 * left behind.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

using RoutineTest = EngineTest;

struct Runner : Behaviour {
  TC_COMPONENT(Runner)
 public:
  std::vector<std::string> steps;

  Routine Timed() {
    steps.push_back("begin");
    co_await WaitForSeconds{0.5f};
    steps.push_back("after 0.5 s");
    co_await NextFrame{};
    steps.push_back("next frame");
  }
  Routine Child() {
    steps.push_back("child begin");
    co_await WaitForSeconds{0.2f};
    steps.push_back("child end");
  }
  Routine Parent() {
    steps.push_back("parent begin");
    co_await Child();
    steps.push_back("parent after child");
  }
  // The co_return is what makes this a coroutine, as it has no wait; it finishes inside
  // StartCoroutine.
  Routine Instant() {
    steps.push_back("instant");
    co_return;
  }
  Routine Forever() {
    for (;;) {
      steps.push_back("tick");
      co_await NextFrame{};
    }
  }
  Routine EndOfFrameThenMore() {
    co_await EndOfFrame{};
    // Records the frame number at the moment of resuming, so the test can tell which frame's end
    // it was.
    steps.push_back("end of frame " + std::to_string(Time::frameCount()));
    co_await EndOfFrame{};
    steps.push_back("end of frame " + std::to_string(Time::frameCount()));
  }
};

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceAndResumesOnGameTime) {
  auto* r = GameObject::Create("o")->AddComponent<Runner>();
  r->StartCoroutine(r->Timed());
  EXPECT_EQ(r->steps, (std::vector<std::string>{"begin"}));
  Frames(29);  // 0.483 s
  EXPECT_EQ(r->steps.size(), 1u);
  Frames(1);  // 0.5 s
  EXPECT_EQ(r->steps.back(), "after 0.5 s");
  Frames(1);
  EXPECT_EQ(r->steps.back(), "next frame");
  // A finished routine must leave the engine's list.
  EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(RoutineTest, TimeWaitsStandStillAtTimeScaleZero) {
  auto* r = GameObject::Create("o")->AddComponent<Runner>();
  r->StartCoroutine(r->Timed());
  Time::SetTimeScale(0);
  // Two seconds' worth of frames at scale 0 count for nothing, so the wait still needs 30 frames
  // of 1/60 s.
  Frames(120);
  EXPECT_EQ(r->steps.size(), 1u);
  Time::SetTimeScale(1);
  Frames(30);
  EXPECT_EQ(r->steps.back(), "after 0.5 s");
}

TEST_F(RoutineTest, NestedRoutineRunsAtOnceAndResumesItsParent) {
  auto* r = GameObject::Create("o")->AddComponent<Runner>();
  r->StartCoroutine(r->Parent());
  EXPECT_EQ(r->steps, (std::vector<std::string>{"parent begin", "child begin"}));
  // 12 / 60 = 0.2 s ends the child's wait, and the parent goes on in that same frame.
  Frames(12);  // 0.2 s
  EXPECT_EQ(r->steps,
            (std::vector<std::string>{"parent begin", "child begin", "child end", "parent after child"}));
}

TEST_F(RoutineTest, StopsOnDeactivationAndDestroyButNotOnDisable) {
  auto* o = GameObject::Create("o");
  auto* r = o->AddComponent<Runner>();
  r->StartCoroutine(r->Forever());
  r->SetEnabled(false);
  Frames(2);
  // One tick at the start and one in each of two frames, so disabling the behaviour did not stop
  // the routine.
  EXPECT_EQ(r->steps.size(), 3u);
  o->SetActive(false);
  Frames(2);
  EXPECT_EQ(r->steps.size(), 3u);
  EXPECT_EQ(engine.routines().Count(), 0u);
  // An inactive object cannot start one.
  EXPECT_FALSE(r->StartCoroutine(r->Forever()));
  o->SetActive(true);
  // Started anew because the earlier routine ended with the deactivation and reactivating does not
  // bring it back.
  r->StartCoroutine(r->Forever());
  Destroy(o);
  Frames(1);
  EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(RoutineTest, StopByHandleLeavesOthersRunning) {
  auto* r = GameObject::Create("o")->AddComponent<Runner>();
  RoutineHandle a = r->StartCoroutine(r->Forever());
  RoutineHandle b = r->StartCoroutine(r->Forever());
  ASSERT_TRUE(a);
  r->StopCoroutine(a);
  EXPECT_FALSE(engine.routines().IsRunning(a));
  EXPECT_TRUE(engine.routines().IsRunning(b));
  // A routine that ends before its first wait leaves nothing behind.
  r->StartCoroutine(r->Instant());
  // The one left is b: a was stopped and Instant had already ended.
  EXPECT_EQ(engine.routines().Count(), 1u);
}

TEST_F(RoutineTest, EndOfFrameResumesAfterThisFrameThenTheNext) {
  struct Starter : Runner {
    TC_COMPONENT(Starter)
   public:
    void Update() override {
      // The frame check starts the routine just once, from within frame 1, so its first wait ends
      // with that frame and its second with frame 2.
      if (Time::frameCount() == 1) StartCoroutine(EndOfFrameThenMore());
    }
  };
  auto* s = GameObject::Create("o")->AddComponent<Starter>();
  Frames(3);
  EXPECT_EQ(s->steps, (std::vector<std::string>{"end of frame 1", "end of frame 2"}));
}

}  // namespace
}  // namespace tc::test
