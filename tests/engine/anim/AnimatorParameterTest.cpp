/*
 * Checks how an animator stores its parameters: their defaults, values set by name, bad names and
 * types, and damped floats. The tests spawn the same one-state controller, which has no
 * transitions, so nothing in it consumes a trigger or reacts to a value.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/anim/AnimatorTestRig.h"

namespace tc::test {
namespace {

using AnimatorParameterTest = AnimatorTest;

// One parameter of each type. Jump gives no default and starts unset.
constexpr const char* kParameters = R"({"name": "test", "parameters": [
  {"name": "Forward", "type": "float", "default": 0.25},
  {"name": "Gear", "type": "int", "default": 2},
  {"name": "OnGround", "type": "bool", "default": true},
  {"name": "Jump", "type": "trigger"}],
  "layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "hold0"}]}]})";

TEST_F(AnimatorParameterTest, ParametersStartAtTheirDefaultsAndKeepWhatIsSet) {
  auto* animator = Spawn(kParameters);
  EXPECT_FLOAT_EQ(animator->GetFloat("Forward"), 0.25f);
  EXPECT_EQ(animator->GetInteger("Gear"), 2);
  EXPECT_TRUE(animator->GetBool("OnGround"));
  EXPECT_FALSE(animator->IsTriggerSet("Jump"));
  animator->SetFloat("Forward", -1);
  animator->SetInteger("Gear", 5);
  animator->SetBool("OnGround", false);
  animator->SetTrigger("Jump");
  // Stepping the animator between setting and reading shows that its updates leave the values
  // alone.
  Frames(3, kStep);
  EXPECT_FLOAT_EQ(animator->GetFloat("Forward"), -1);
  EXPECT_EQ(animator->GetInteger("Gear"), 5);
  EXPECT_FALSE(animator->GetBool("OnGround"));
  EXPECT_TRUE(animator->IsTriggerSet("Jump"));  // no transition has used it
}

TEST_F(AnimatorParameterTest, UnknownNamesAndWrongTypesWarnOncePerNameAndChangeNothing) {
  auto* animator = Spawn(kParameters);
  // Must exist before the first bad call, so that it catches the single warning each name gets.
  LogCapture log;
  animator->SetFloat("Fowrard", 1);
  animator->SetFloat("Fowrard", 2);
  EXPECT_FALSE(animator->GetBool("Fowrard"));
  animator->SetTrigger("Jmup");
  animator->SetBool("Forward", true);  // a float
  animator->SetBool("Forward", false);
  animator->SetFloat("Gear", 3);  // an int
  Frames(1, kStep);
  // Two sets and a get used this name, yet they share one warning.
  EXPECT_EQ(log.Count("Fowrard"), 1);
  EXPECT_EQ(log.Count("Jmup"), 1);
  EXPECT_EQ(log.Count("'Forward' is of type float, not bool"), 1);
  EXPECT_EQ(log.Count("'Gear' is of type int, not float"), 1);
  EXPECT_FLOAT_EQ(animator->GetFloat("Forward"), 0.25f);
  EXPECT_EQ(animator->GetInteger("Gear"), 2);
}

TEST_F(AnimatorParameterTest, ADampedFloatEasesTowardItsTargetWithoutOvershooting) {
  auto* animator = Spawn(kParameters);
  animator->SetFloat("Forward", 0);
  float last = 0;
  for (int i = 0; i < 30; ++i) {
    // The last two arguments are the damping time and the time step. Thirty calls of 0.02 s make
    // 0.6 s, six damping times, enough to pass 0.95; the animator itself is not stepped.
    animator->SetFloat("Forward", 1, 0.1f, 0.02f);
    const float now = animator->GetFloat("Forward");
    EXPECT_GE(now, last);
    EXPECT_LE(now, 1.0f);
    last = now;
  }
  EXPECT_GT(last, 0.95f);
  EXPECT_LT(last, 1.0f + 1e-6f);
}

}  // namespace
}  // namespace tc::test
