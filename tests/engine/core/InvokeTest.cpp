/*
 * Schedules methods by their registered names and steps the engine in frames of 0.1 s, then counts
 * how often they ran. A call becomes due on scaled game time and runs in the frame whose time
 * reaches it. The tests cover stacking, cancelling, repeating, a stopped clock, the order within a
 * large batch and calls that change the schedule while they run. Pending calls belong to their
 * behaviour and go when it is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

using InvokeTest = EngineTest;

// Frames of 0.1 s make the arithmetic of due times easy to read.
constexpr float kTenth = 0.1f;

TEST_F(InvokeTest, PendingCallsWithTheSameNameStackAndRunOnGameTime) {
  auto* p = GameObject::Create("o")->AddComponent<Probe>("p");
  // Three frames reach 0.3 s and pass both calls due at 0.25; the one due at 0.45 waits for the
  // fifth frame, at 0.5 s.
  p->Invoke("Ping", 0.25f);
  p->Invoke("Ping", 0.25f);
  p->Invoke("Ping", 0.45f);
  EXPECT_TRUE(p->IsInvoking("Ping"));
  Frames(2, kTenth);
  EXPECT_EQ(p->pings, 0);
  Frames(1, kTenth);
  EXPECT_EQ(p->pings, 2);
  Frames(2, kTenth);
  EXPECT_EQ(p->pings, 3);
  EXPECT_FALSE(p->IsInvoking("Ping"));
  EXPECT_FALSE(p->IsInvoking());
}

TEST_F(InvokeTest, CancelByNameOrAllStopsPendingCalls) {
  struct Two : Probe {
    TC_COMPONENT(Two)
   public:
    int other = 0;
    // Invoke looks methods up by string, so a name has to be registered before it can be
    // scheduled.
    Two() { RegisterMethod("Other", &Two::Other); }
    void Other() { ++other; }
  };
  auto* p = GameObject::Create("o")->AddComponent<Two>();
  p->Invoke("Ping", 0.1f);
  p->Invoke("Ping", 0.1f);
  p->Invoke("Other", 0.1f);
  p->CancelInvoke("Ping");
  EXPECT_FALSE(p->IsInvoking("Ping"));
  EXPECT_TRUE(p->IsInvoking("Other"));
  Frames(2, kTenth);
  EXPECT_EQ(p->pings, 0);
  EXPECT_EQ(p->other, 1);
  // Even a repeat with no delay waits for a frame, so cancelling here, before time advances,
  // leaves pings at 0.
  p->InvokeRepeating("Ping", 0, 0.1f);
  p->Invoke("Other", 0.1f);
  p->CancelInvoke();
  Frames(3, kTenth);
  EXPECT_EQ(p->pings, 0);
  EXPECT_EQ(p->other, 1);
}

TEST_F(InvokeTest, CallsSurviveADisabledBehaviourAndAnInactiveObjectButDieWithTheBehaviour) {
  auto* o = GameObject::Create("o");
  auto* p = o->AddComponent<Probe>("p");
  p->InvokeRepeating("Ping", 0.1f, 0.1f);
  p->SetEnabled(false);
  Frames(2, kTenth);
  EXPECT_EQ(p->pings, 2);
  o->SetActive(false);
  Frames(2, kTenth);
  EXPECT_EQ(p->pings, 4);
  Ref<Probe> ref = p;
  Destroy(p);
  // Destroy is deferred, so the repeating call is still pending until the next frame has ended.
  EXPECT_EQ(engine.invokes().PendingCount(), 1u);
  Frames(1, kTenth);  // the destroy lands at the end of this frame
  EXPECT_FALSE(ref);
  EXPECT_EQ(engine.invokes().PendingCount(), 0u);
  Frames(3, kTenth);
}

TEST_F(InvokeTest, RepeatingCallsKeepTheirRateAndCatchUp) {
  auto* p = GameObject::Create("o")->AddComponent<Probe>("p");
  p->InvokeRepeating("Ping", 0.0f, 0.05f);
  Frames(1, kTenth);  // due at 0, 0.05, 0.1
  EXPECT_EQ(p->pings, 3);
  // One call at time 0 plus 1.0 / 0.05 = 20 repeats makes 21.
  Frames(9, kTenth);  // up to 1.0 s
  EXPECT_EQ(p->pings, 21);
}

TEST_F(InvokeTest, TimeScaleZeroHoldsDelayedCalls) {
  auto* p = GameObject::Create("o")->AddComponent<Probe>("p");
  p->Invoke("Ping", 0.1f);
  // Ten frames at scale 0 add no game time, so the call still needs its full 0.1 s afterwards.
  Time::SetTimeScale(0);
  Frames(10, kTenth);
  EXPECT_EQ(p->pings, 0);
  Time::SetTimeScale(1);
  Frames(1, kTenth);
  EXPECT_EQ(p->pings, 1);
}

TEST_F(InvokeTest, ABurstOfCallsRunsInDueOrderWithTiesInAskingOrder) {
  // Enough calls for the batch to take the radix path.
  struct Recorder : Behaviour {
    TC_COMPONENT(Recorder)
   public:
    int id = 0;
    std::vector<int>* order = nullptr;
    Recorder() { RegisterMethod("Note", &Recorder::Note); }
    void Note() { order->push_back(id); }
  };
  std::vector<int> order;
  std::vector<int> expected;
  // All delays fit within one 0.1 s frame, so the 300 calls run as one batch. The value 0.01
  // appears twice to make ties between different positions: ids 1, 3, 6, 8 and so on must come out
  // in that order.
  const float delays[] = {0.09f, 0.01f, 0.05f, 0.01f, 0.0f};
  for (int i = 0; i < 300; ++i) {
    auto* r = GameObject::Create("o")->AddComponent<Recorder>();
    r->id = i;
    r->order = &order;
    r->Invoke("Note", delays[i % 5]);
  }
  // Walks the distinct delays from shortest to longest and takes ids upwards within each, which
  // gives 4, 9, 14, ... first. Comparing floats with == works because both lists use the same
  // literals.
  for (float d : {0.0f, 0.01f, 0.05f, 0.09f}) {
    for (int i = 0; i < 300; ++i) {
      if (delays[i % 5] == d) expected.push_back(i);
    }
  }
  Frames(1, kTenth);
  EXPECT_EQ(order, expected);
}

TEST_F(InvokeTest, UnknownNameWarnsAndSchedulesNothing) {
  auto* p = GameObject::Create("o")->AddComponent<Probe>("p");
  LogCapture log;
  p->Invoke("Nope", 0.1f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Nope"));
  EXPECT_FALSE(p->IsInvoking());
}

TEST_F(InvokeTest, ACallMayCancelOrReinvokeItself) {
  struct Self : Behaviour {
    TC_COMPONENT(Self)
   public:
    int runs = 0;
    Self() { RegisterMethod("Tick", &Self::Tick); }
    void Tick() {
      ++runs;
      // Run 1 comes from the repeat at 0.1 s and adds a call with no delay; runs 2 and 3 both fall
      // in the next frame.
      if (runs == 3) CancelInvoke("Tick");
      if (runs == 1) Invoke("Tick", 0);  // runs next frame, not within this pass
    }
  };
  auto* s = GameObject::Create("o")->AddComponent<Self>();
  s->InvokeRepeating("Tick", 0.1f, 0.1f);
  Frames(1, kTenth);
  EXPECT_EQ(s->runs, 1);
  Frames(1, kTenth);
  EXPECT_EQ(s->runs, 3);  // the re-invoke and the repeat; the third cancels the repeat
  Frames(3, kTenth);
  EXPECT_EQ(s->runs, 3);
}

}  // namespace
}  // namespace tc::test
