/*
 * Drives an Animator through a small state machine on a two-bone figure and checks its clock, its
 * pose, its events and its root motion. Spawn parses JSON into a controller and adds the Animator
 * to the character, Seconds then runs 0.1 s frames, and the results are read back from the layer's
 * state info and from the arm's angle. Because the sweep turns 90 degrees per pass, the angle
 * tells which clip was posed and how far it had got. A LogCapture has to exist before the calls
 * whose messages it counts.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/engine/anim/AnimatorTestRig.h"

namespace tc::test {
namespace {

using AnimatorPlaybackTest = AnimatorTest;

// The first state, "Sweep", is where the machine starts without a Play. Length and looping come
// from the clip (1 s for "sweep", a looping 2 s for "cycle") unless the state gives its own, as
// "Slow sweep" does with 4 s.
constexpr const char* kStates = R"({"name": "test", "layers": [{"name": "Base", "states": [
  {"name": "Sweep", "clip": "sweep"},
  {"name": "Cycle", "clip": "cycle"},
  {"name": "Walk", "clip": "walk"},
  {"name": "Turn", "clip": "turn"},
  {"name": "Slow sweep", "clip": "sweep", "length": 4, "speed": 2}]}]})";

TEST_F(AnimatorPlaybackTest, NormalisedTimeRisesPastOneAndCountsLoopsWhileThePoseClampsOrWraps) {
  auto* animator = Spawn(kStates);
  Seconds(2.5f);
  AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Sweep"));
  EXPECT_NEAR(info.normalizedTime, 2.5f, 1e-3f);
  EXPECT_NEAR(info.length, 1.0f, 1e-6f);
  EXPECT_NEAR(ArmAngle(), 90, 0.01f);  // holds its last pose

  animator->Play("Cycle");
  Seconds(5);  // 2.5 loops of 2 s
  info = animator->GetCurrentAnimatorStateInfo(0);
  // 5 s / 2 s = 2.5 loops. The clip is sampled with the wrapped fraction 0.5, not with seconds, so
  // the arm stands at 90 * 0.5 = 45 degrees.
  EXPECT_NEAR(info.normalizedTime, 2.5f, 1e-3f);
  EXPECT_TRUE(info.loop);
  EXPECT_NEAR(ArmAngle(), 45, 0.01f);  // half way through a loop

  // 1 s * speed 2 / length 4 = 0.5. The reported length stays 4, because speed changes how fast
  // the time runs and not the length.
  animator->Play("Slow sweep");  // a 4 s state at speed 2 takes 2 s a pass
  Seconds(1);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3f);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).length, 4.0f, 1e-6f);
}

TEST_F(AnimatorPlaybackTest, PlayRestartsJumpsOrKeepsTheStateAsAsked) {
  auto* animator = Spawn(kStates);
  Seconds(0.5f);
  animator->Play("Sweep");  // already playing, no time given: keeps going
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3f);
  animator->Play("Sweep", 0, 0);  // restart
  // Read without a frame in between, so Play has to take effect inside the call and not at the
  // next update.
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f, 1e-6f);
  Seconds(0.2f);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-3f);
  EXPECT_NEAR(ArmAngle(), 18, 0.1f);

  animator->Play("Cycle", -1, 0.5f);  // jumps there, at once
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Cycle"));
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-6f);
  animator->Play("Sweep");  // another state without a time: from its start
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f, 1e-6f);

  LogCapture log;
  animator->Play("Nowhere");
  animator->Play("Nowhere", 0, 0);
  // The machine has one layer, index 0, so layer 7 does not exist. This call and the two with an
  // unknown name must leave the current state as it was, and the unknown name is reported once
  // although it is asked for twice.
  animator->Play("Sweep", 7);
  EXPECT_EQ(log.Count("Nowhere"), 1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Sweep"));
}

TEST_F(AnimatorPlaybackTest, PlayCutsACrossFadeShort) {
  auto* animator = Spawn(R"({"name": "test", "parameters": [{"name": "go", "type": "trigger"}],
    "layers": [{"name": "Base", "states": [
      {"name": "A", "clip": "hold0", "transitions": [{"to": "B", "when": ["go"], "duration": 1}]},
      {"name": "B", "clip": "hold90"}]}]})");
  animator->SetTrigger("go");
  // 0.3 s into a fade of 1 s, so both states are still contributing when Play interrupts it.
  Seconds(0.3f);
  ASSERT_TRUE(animator->IsInTransition(0));
  animator->Play("A", 0, 0);
  EXPECT_FALSE(animator->IsInTransition(0));
  Seconds(0.3f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("A"));
  // Had the fade to "hold90" gone on, the arm would have turned part of the way towards 90 by now.
  EXPECT_NEAR(ArmAngle(), 0, 0.01f);
}

// Counts the events it receives; it sits on the animated object unless said otherwise.
class Listener : public Behaviour {
  TC_COMPONENT(Listener)

 public:
  Listener() {
    // Events find their method through this registered name, so the string has to match the "call"
    // in the controller text exactly.
    RegisterMethod("Step", &Listener::Step);
    RegisterMethod("Land", &Listener::Land);
  }
  int steps = 0;
  int lands = 0;
  void Step() { ++steps; }
  void Land() { ++lands; }
};

// 0.45 falls between the frames at 0.4 and 0.5, so the event fires because the time crosses it,
// not because a frame lands on it. "Once" lists its events out of time order, with the one at 0
// last.
constexpr const char* kEvents = R"({"name": "test", "layers": [{"name": "Base", "states": [
  {"name": "Once", "clip": "sweep", "events": [{"time": 0.45, "call": "Land"}, {"time": 0, "call": "Step"}]},
  {"name": "Loop", "clip": "sweep", "loop": true, "events": [{"time": 0.45, "call": "Step"}]},
  {"name": "Silent", "clip": "sweep", "events": [{"time": 0.45, "call": "NobodyHasThis"}]}]}]})";

TEST_F(AnimatorPlaybackTest, EventsCallMethodsByNameOncePerPassAndOncePerLoop) {
  auto* listener = character->AddComponent<Listener>();
  // A listener on a child object, there to show that events are not passed down the hierarchy.
  auto* elsewhere = GameObject::Create("child", character->transform())->AddComponent<Listener>();
  auto* animator = Spawn(kEvents);
  Seconds(3);
  EXPECT_EQ(listener->lands, 1);  // t went on to 3; the event is passed once
  EXPECT_EQ(listener->steps, 1);  // an event at the state's very start fires too
  animator->Play("Once", 0, 0);
  Seconds(1);
  EXPECT_EQ(listener->lands, 2);  // a restart passes it again
  EXPECT_EQ(listener->steps, 2);

  animator->Play("Loop");
  Seconds(3.2f);  // passes 0.45, 1.45, 2.45
  // Two steps from the two passes of "Once" plus three loops make 5.
  EXPECT_EQ(listener->steps, 5);
  EXPECT_EQ(elsewhere->steps + elsewhere->lands, 0);  // only the animated object is told
}

TEST_F(AnimatorPlaybackTest, AnEventNoBehaviourAnswersWarnsOnce) {
  auto* animator = Spawn(kEvents);
  // Leaves "Once" before a frame has run, since its events would find no listener in this test
  // either.
  animator->Play("Silent");
  LogCapture log;
  Seconds(1);
  // A second pass crosses the event again; the count of 1 below shows that the warning is not
  // repeated.
  animator->Play("Silent", 0, 0);
  Seconds(1);
  EXPECT_EQ(log.Count("NobodyHasThis"), 1);
}

TEST_F(AnimatorPlaybackTest, ADisabledAnimatorFreezesItsTimeAndLeavesThePoseAlone) {
  auto* animator = Spawn(kStates);
  Seconds(0.3f);
  animator->SetEnabled(false);
  // Set after disabling, because an enabled animator would write its own pose over it in the next
  // frame.
  arm->SetLocalRotation(Quat::AngleAxis(-40, Vec3::Right()));  // someone else poses the arm meanwhile
  Seconds(1);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-3f);
  EXPECT_NEAR(ArmAngle(), -40, 0.01f);
  animator->SetEnabled(true);
  // The second spent disabled does not count: 0.3 + 0.2 = 0.5, and the animator takes the arm back
  // from -40 to 45 degrees.
  Seconds(0.2f);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3f);
  EXPECT_NEAR(ArmAngle(), 45, 0.1f);
}

TEST_F(AnimatorPlaybackTest, GameTimeDrivesTheAnimatorSoItStandsStillAtTimeScaleZero) {
  auto* animator = Spawn(kStates);
  // 0.4 s at half speed gives a normalised time of 0.2 in a 1 s clip.
  animator->speed = 0.5f;
  Seconds(0.4f);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-3f);
  Time::SetTimeScale(0);
  Seconds(1);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-3f);
  // The scale belongs to Time and not to this animator, so it is put back. The checks above are
  // EXPECTs, which do not leave the test when they fail, so this line is still reached.
  Time::SetTimeScale(1);
}

TEST_F(AnimatorPlaybackTest, TwoAnimatorsOnOneObjectPlayTheirOwnRigsAndParametersIndependently) {
  auto* flap = GameObject::Create("Flap", root)->transform();
  // Filled in by snprintf with the controller's name, the idle clip and the moving clip. Both
  // controllers have a parameter called "go", so a trigger shared between them would show.
  const char* kGo = R"({"name": "%s", "parameters": [{"name": "go", "type": "trigger"}],
    "layers": [{"name": "Base", "states": [
      {"name": "Idle", "clip": "%s", "transitions": [{"to": "Moving", "when": ["go"]}]},
      {"name": "Moving", "clip": "%s"}]}]})";
  char body[512];
  std::snprintf(body, sizeof body, kGo, "body", "hold0", "sweep");
  char prop[512];
  std::snprintf(prop, sizeof prop, kGo, "prop", "open", "open");
  auto* first = character->AddComponent<Animator>(Controller(body));
  auto* second = character->AddComponent<Animator>(Controller(prop, PropClips()));
  second->speed = 0.5f;
  first->SetTrigger("go");
  Seconds(0.6f);
  EXPECT_TRUE(first->GetCurrentAnimatorStateInfo(0).IsName("Moving"));
  EXPECT_TRUE(second->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_FALSE(second->IsTriggerSet("go"));
  // The first of the six frames takes the transition and enters "Moving" at 0; the other five
  // bring it to 0.5. The second animator stays in "Idle" and runs at half speed: 0.6 * 0.5 = 0.3.
  EXPECT_NEAR(first->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3f);
  EXPECT_NEAR(second->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-3f);
  EXPECT_NEAR(ArmAngle(), 45, 0.1f);  // the body's bone, from the first
  const Quaternion expectedFlap = Quat::AngleAxis(60 * 0.3f, Vec3::Forward());
  // q and -q are the same rotation, so the absolute value of the dot product is compared with 1.
  EXPECT_NEAR(std::abs(Quat::Dot(flap->localRotation(), expectedFlap)), 1.0f,
              1e-5f);  // the prop's, from the second
}

TEST_F(AnimatorPlaybackTest, RootMotionMovesTheObjectAlongItsFacingOnlyWhenSwitchedOn) {
  auto* animator = Spawn(kStates);
  character->transform()->SetRotation(Quat::AngleAxis(90, Vec3::Up()));  // facing +x
  animator->Play("Walk");
  Seconds(1);
  EXPECT_NEAR(character->transform()->position().x, 0, 1e-6f);
  // The clip walks at 1.5 along its own z. Turned to face +x, one 0.1 s frame gives 0.15 along
  // world x.
  EXPECT_NEAR(animator->deltaPosition().x, 0.15f, 1e-4f);  // measured even when not applied
  EXPECT_NEAR(animator->velocity().x, 1.5f, 1e-4f);

  animator->applyRootMotion = true;
  // From here the movement is applied: 2 s * 1.5 = 3 along x. "Turn" then adds 90 degrees per
  // second to the facing of 90.
  Seconds(2);
  EXPECT_NEAR(character->transform()->position().x, 3.0f, 1e-3f);
  EXPECT_NEAR(character->transform()->position().z, 0.0f, 1e-3f);
  animator->Play("Turn");
  Seconds(1);
  EXPECT_NEAR(Quat::EulerAngles(character->transform()->rotation()).y, 90 + 90, 0.1f);

  animator->Play("Walk");
  int handled = 0;
  Vector3 handedOver{0, 0, 0};
  // A handler takes the place of the built-in movement even though applyRootMotion is still on. It
  // is called once per frame, so 1 s gives 10 calls, and their deltas add up to 1.5.
  animator->SetRootMotionHandler([&](Animator& a) {
    ++handled;
    handedOver += a.deltaPosition();
  });
  const Vector3 before = character->transform()->position();
  Seconds(1);
  EXPECT_EQ(handled, 10);
  EXPECT_NEAR(glm::length(character->transform()->position() - before), 0,
              1e-6f);  // the handler moves it, or not
  EXPECT_NEAR(glm::length(handedOver), 1.5f, 0.01f);
}

TEST_F(AnimatorPlaybackTest, ACopyPosesItsOwnBonesAndStartsAfresh) {
  auto* animator = Spawn(kStates);
  animator->Play("Cycle");
  Seconds(0.5f);
  GameObject* copy = Instantiate(character);
  Transform* copyArm = copy->transform()->Find("Root/Arm");
  ASSERT_NE(copyArm, nullptr);
  Seconds(0.4f);
  auto* copied = copy->GetComponent<Animator>();
  // The copy begins in the first state at time 0 instead of taking over "Cycle". After 0.4 s its
  // arm is at 90 * 0.4 = 36, while the original, 0.9 s into a 2 s loop, is at 90 * 0.45.
  EXPECT_TRUE(copied->GetCurrentAnimatorStateInfo(0).IsName("Sweep"));
  EXPECT_NEAR(copied->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f, 1e-3f);
  EXPECT_NEAR(AngleAboutX(copyArm->localRotation()), 36, 0.1f);
  EXPECT_NEAR(ArmAngle(), 90 * 0.45f, 0.1f);  // the original's arm is still the original's
}

}  // namespace
}  // namespace tc::test
