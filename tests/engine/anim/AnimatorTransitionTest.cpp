/*
 * Checks when a state machine leaves a state: conditions on parameters, exit times, transitions
 * from any state, the life of a trigger and the priority between transitions. Controllers are
 * written as JSON and spawned on the test character, parameters are set between frames, and the
 * current state's name, normalised time and trigger flags are read afterwards. Transitions are
 * taken while a frame runs, so a parameter change shows in the state only after at least one
 * frame. The clip lengths and the 0.1 s frame make the times easy to work out by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/engine/anim/AnimatorTestRig.h"

namespace tc::test {
namespace {

using AnimatorTransitionTest = AnimatorTest;

// One transition A -> B guarded by `when` (and an exit time when given), one set-up of the parameter "p",
// and where the machine must be after `seconds`.
struct TransitionCase {
  // Put on the trace, so a failure names the row it came from.
  const char* label;
  const char* parameter;  // JSON of the declaration of "p"
  const char* when;       // the condition, or "" for none
  float exitTime;         // < 0: none
  // Runs once the animator exists and before its first frame.
  std::function<void(Animator&)> setUp;
  float seconds;
  const char* expected;
};

// Builds the controller text for one case. With when "p" and exit time 0.55 the transition becomes
// {"to": "B", "when": ["p"], "exitTime": 0.550000}; with an empty condition and a negative time it
// is just {"to": "B"}.
std::string TwoStates(const TransitionCase& c) {
  std::string transition = std::string(R"({"to": "B")");
  if (*c.when) transition += std::string(R"(, "when": [")") + c.when + "\"]";
  // Zero counts as an exit time, so a negative number has to stand for none.
  if (c.exitTime >= 0) transition += ", \"exitTime\": " + std::to_string(c.exitTime);
  transition += "}";
  return std::string(R"({"name": "test", "parameters": [)") + c.parameter + R"(],
    "layers": [{"name": "Base", "states": [
      {"name": "A", "clip": "sweep", "transitions": [)" +
         transition + R"(]},
      {"name": "B", "clip": "hold90"}]}]})";
}

TEST_F(AnimatorTransitionTest, ConditionsAndExitTimesDecideWhenAStateIsLeft) {
  const char* kBool = R"({"name": "p", "type": "bool"})";
  const char* kBoolOn = R"({"name": "p", "type": "bool", "default": true})";
  const char* kFloat = R"({"name": "p", "type": "float"})";
  const char* kInt = R"({"name": "p", "type": "int"})";
  const char* kTrigger = R"({"name": "p", "type": "trigger"})";
  // These make a set-up function for a given value. The value is captured by copy, because the
  // inner function runs long after the outer one has returned.
  auto setBool = [](bool v) { return [v](Animator& a) { a.SetBool("p", v); }; };
  auto setFloat = [](float v) { return [v](Animator& a) { a.SetFloat("p", v); }; };
  auto setInt = [](int v) { return [v](Animator& a) { a.SetInteger("p", v); }; };
  auto nothing = [](Animator&) {};
  // Comparisons are tried on the limit itself as well as beside it: 0.5 is neither above nor below
  // 0.5. The exit time 0.55 lies between the frames at 0.5 and 0.6, so rounding in the summed
  // frame times cannot change a result. The last row waits 2 s, well past the exit time, to show
  // that time alone is not enough when there is a condition.
  const TransitionCase cases[] = {
      {"bool true, unset", kBool, "p", -1, nothing, 0.3f, "A"},
      {"bool true, set", kBool, "p", -1, setBool(true), 0.3f, "B"},
      {"bool false, default true", kBoolOn, "!p", -1, nothing, 0.3f, "A"},
      {"bool false, cleared", kBoolOn, "!p", -1, setBool(false), 0.3f, "B"},
      {"float greater is strict", kFloat, "p > 0.5", -1, setFloat(0.5f), 0.3f, "A"},
      {"float greater", kFloat, "p > 0.5", -1, setFloat(0.51f), 0.3f, "B"},
      {"float less is strict", kFloat, "p < 0.5", -1, setFloat(0.5f), 0.3f, "A"},
      {"float less", kFloat, "p < 0.5", -1, setFloat(-2), 0.3f, "B"},
      {"int equals, other value", kInt, "p == 2", -1, setInt(3), 0.3f, "A"},
      {"int equals", kInt, "p == 2", -1, setInt(2), 0.3f, "B"},
      {"int not equal, same value", kInt, "p != 2", -1, setInt(2), 0.3f, "A"},
      {"int not equal", kInt, "p != 2", -1, setInt(-2), 0.3f, "B"},
      {"int greater", kInt, "p > 2", -1, setInt(3), 0.3f, "B"},
      {"int greater is strict", kInt, "p > 2", -1, setInt(2), 0.3f, "A"},
      {"int less", kInt, "p < 2", -1, setInt(1), 0.3f, "B"},
      {"trigger unset", kTrigger, "p", -1, nothing, 0.3f, "A"},
      {"trigger set", kTrigger, "p", -1, [](Animator& a) { a.SetTrigger("p"); }, 0.3f, "B"},
      {"exit time not reached", kBool, "", 0.55f, nothing, 0.5f, "A"},
      {"exit time reached", kBool, "", 0.55f, nothing, 0.6f, "B"},
      {"exit time and condition: waits for the time", kBool, "p", 0.55f, setBool(true), 0.5f, "A"},
      {"exit time and condition: both hold", kBool, "p", 0.55f, setBool(true), 0.6f, "B"},
      {"exit time and condition: condition false", kBool, "p", 0.55f, nothing, 2.0f, "A"},
  };
  for (const TransitionCase& c : cases) {
    SCOPED_TRACE(c.label);
    // A fresh animator per row, so neither parameters nor state time carry over from the row
    // before.
    auto* animator = character->AddComponent<Animator>(Controller(TwoStates(c)));
    c.setUp(*animator);
    Seconds(c.seconds);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, c.expected);
    Destroy(animator);
    // Gives the destroyed animator a frame to go before the next row adds its own to the same
    // character.
    Frames(1);
  }
}

TEST_F(AnimatorTransitionTest, ANonLoopingStatePastItsExitTimeLeavesAsSoonAsTheConditionHolds) {
  auto* animator = Spawn(R"({"name": "test", "parameters": [{"name": "p", "type": "bool"}],
    "layers": [{"name": "Base", "states": [
      {"name": "A", "clip": "sweep", "transitions": [{"to": "B", "when": ["p"], "exitTime": 0.5}]},
      {"name": "B", "clip": "hold90"}]}]})");
  // The normalised time is now 3, far past 0.5. Since a state that does not loop will not pass its
  // exit point again, having passed it once must be enough, and one frame after the condition
  // holds B is reached.
  Seconds(3);
  animator->SetBool("p", true);
  Frames(1, kStep);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("B"));
}

TEST_F(AnimatorTransitionTest, ALoopingStateTakesItsExitTimeOncePerLoop) {
  // "cycle" loops every 2 s; with exit time 0.5 the condition is only looked at as each loop passes 0.5.
  auto* animator = Spawn(R"({"name": "test", "parameters": [{"name": "p", "type": "bool"}],
    "layers": [{"name": "Base", "states": [
      {"name": "A", "clip": "cycle", "transitions": [{"to": "B", "when": ["p"], "exitTime": 0.5}]},
      {"name": "B", "clip": "hold90"}]}]})");
  Seconds(1.5f);  // t = 0.75: past this loop's exit point
  animator->SetBool("p", true);
  Seconds(1.4f);  // t = 1.45: not yet the next one
  // If the exit time were a plain threshold, as it is for a state that does not loop, B would have
  // been entered during this stretch.
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("A"));
  Seconds(0.2f);  // t = 1.55: passes 1.5
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("B"));
}

// "Hit" goes back to "A" after one pass whichever state it came from. "go" is not set by the tests
// that use this text, so "hit" and the exit time are what move the machine.
constexpr const char* kAnyState = R"({"name": "test",
  "parameters": [{"name": "hit", "type": "trigger"}, {"name": "go", "type": "bool"}],
  "layers": [{"name": "Base", "states": [
    {"name": "A", "clip": "hold0", "transitions": [{"to": "B", "when": ["go"]}]},
    {"name": "B", "clip": "hold0"},
    {"name": "Hit", "clip": "sweep", "transitions": [{"to": "A", "exitTime": 1}]}],
    "anyState": [{"to": "Hit", "when": ["hit"]}]}]})";

TEST_F(AnimatorTransitionTest, AnyStateTransitionsLeaveEveryStateButDoNotRestartTheirOwnDestination) {
  auto* animator = Spawn(kAnyState);
  for (const char* from : {"A", "B"}) {
    SCOPED_TRACE(from);
    // Given an explicit time, so the state starts from 0 even if it is already the current one.
    animator->Play(from, 0, 0);
    animator->SetTrigger("hit");
    Frames(1, kStep);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Hit"));
    EXPECT_FALSE(animator->IsTriggerSet("hit"));
    // "Hit" needs 1 s for its pass, so 1.2 s leaves room for the way back to "A".
    Seconds(1.2f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("A"));
  }
  animator->SetTrigger("hit");
  Frames(1, kStep);
  Seconds(0.3f);
  animator->SetTrigger("hit");  // while already in Hit: no restart, the trigger waits
  Frames(1, kStep);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Hit"));
  // One frame entered "Hit" at 0, three more brought it to 0.3 and this one to 0.4. A restart
  // would read 0 here.
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f, 1e-3f);
  EXPECT_TRUE(animator->IsTriggerSet("hit"));
}

TEST_F(AnimatorTransitionTest, AnAnyStateTransitionAllowedToSelfRestartsItsDestination) {
  std::string text = kAnyState;
  // Turns the any-state entry into {"to": "Hit", "when": ["hit"], "canTransitionToSelf": true}.
  // The searched text must match kAnyState to the character, closing brace included; if it is not
  // found, replace throws std::out_of_range.
  text.replace(text.find(R"("when": ["hit"]})"), std::string(R"("when": ["hit"]})").size(),
               R"("when": ["hit"], "canTransitionToSelf": true})");
  auto* animator = Spawn(text);
  animator->SetTrigger("hit");
  Seconds(0.5f);
  animator->SetTrigger("hit");
  Frames(1, kStep);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Hit"));
  // Four frames after entering, the time stood at 0.4; the frame that takes the transition again
  // sets it back to 0, and this time the trigger is used up.
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f, 1e-3f);
  EXPECT_FALSE(animator->IsTriggerSet("hit"));
}

TEST_F(AnimatorTransitionTest, ATriggerIsConsumedOnceAndWaitsWhileNoTransitionCanUseIt) {
  auto* animator = Spawn(R"({"name": "test", "parameters": [{"name": "go", "type": "trigger"}],
    "layers": [{"name": "Base", "states": [
      {"name": "A", "clip": "hold0", "transitions": [{"to": "B", "when": ["go"]}]},
      {"name": "B", "clip": "sweep", "transitions": [{"to": "A", "exitTime": 1}]}]}]})");
  int entries = 0;
  // Counts entries into B by looking after each frame for a change from another state to B. The
  // state at the time of the call is the starting point, so already being in B does not count as
  // an entry.
  auto countEntries = [&](float seconds) {
    bool inB = animator->GetCurrentAnimatorStateInfo(0).IsName("B");
    for (int i = 0; i < std::lround(seconds / kStep); ++i) {
      Frames(1, kStep);
      const bool now = animator->GetCurrentAnimatorStateInfo(0).IsName("B");
      entries += now && !inB ? 1 : 0;
      inB = now;
    }
  };
  animator->SetTrigger("go");
  // Long enough for B to finish its 1 s pass and for A to wait afterwards; a trigger that was
  // still set would cause a second entry.
  countEntries(3);
  EXPECT_EQ(entries, 1);

  animator->SetTrigger("go");
  // Run outside countEntries, so this entry is left out of the total. The one that makes it 2 is
  // the re-entry through the waiting trigger.
  Frames(1, kStep);            // into B
  animator->SetTrigger("go");  // B has no use for it: it stays set...
  countEntries(1.5f);
  EXPECT_EQ(entries, 2);  // ...and takes A straight back into B once B is over
  EXPECT_FALSE(animator->IsTriggerSet("go"));

  // Lets the second visit to B run out, so the machine is in A, where "go" would be used.
  Seconds(1.5f);
  animator->SetTrigger("go");
  // Withdrawn before a frame has run, so the transition does not get to see it.
  animator->ResetTrigger("go");
  countEntries(1);
  EXPECT_EQ(entries, 2);
}

TEST_F(AnimatorTransitionTest, TheFirstTransitionThatHoldsWinsAndAllItsConditionsMustHold) {
  auto* animator = Spawn(R"({"name": "test",
    "parameters": [{"name": "a", "type": "bool"}, {"name": "b", "type": "bool"}],
    "layers": [{"name": "Base", "states": [
      {"name": "Start", "clip": "hold0", "transitions": [
        {"to": "Both", "when": ["a", "b"]},
        {"to": "OnlyA", "when": ["a"]}]},
      {"name": "Both", "clip": "hold0"}, {"name": "OnlyA", "clip": "hold0"}]}]})");
  // With b alone neither transition holds: "Both" lacks a, and "OnlyA" does not look at b.
  animator->SetBool("b", true);
  Seconds(0.3f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Start"));
  animator->SetBool("a", true);
  // Now both transitions hold in the same frame, and "Both" wins because it is listed first.
  Frames(1, kStep);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Both"));
}

}  // namespace
}  // namespace tc::test
