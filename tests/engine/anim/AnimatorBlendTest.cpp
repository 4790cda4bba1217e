/*
 * Checks blending at two levels: the weights a bare BlendTree computes, and the pose a running
 * animator makes of them. The weight tests feed tables of parameter values through one helper. The
 * animator tests spawn a controller written as JSON, set parameters, step time and measure the
 * arm, whose clips hold it at 0 or 90 degrees, so an even mix shows as 45.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "engine/anim/BlendTree.h"
#include "tests/engine/anim/AnimatorTestRig.h"

namespace tc::test {
namespace {

// Weights depend only on where the children lie, so they get no clip. A second parameter index of
// -1 makes the tree one-dimensional, and then only the x of each place counts.
BlendTree Tree(const std::vector<Vector2>& places, bool twoD) {
  BlendTree tree;
  tree.parameterX = 0;
  tree.parameterY = twoD ? 1 : -1;
  for (Vector2 p : places) tree.children.push_back({nullptr, p});
  return tree;
}

// The expected weights stand in the order of the tree's children, one for each.
struct WeightCase {
  const char* label;
  float x, y;
  std::vector<float> expected;
};

// The size is asserted before indexing. The sum is checked too, as weights that do not add up to 1
// would scale the pose.
void ExpectWeights(const BlendTree& tree, const WeightCase& c) {
  SCOPED_TRACE(c.label);
  std::vector<float> w;
  tree.ComputeWeights(c.x, c.y, w);
  ASSERT_EQ(w.size(), c.expected.size());
  for (size_t i = 0; i < w.size(); ++i) EXPECT_NEAR(w[i], c.expected[i], 1e-5f) << "child " << i;
  EXPECT_NEAR(std::accumulate(w.begin(), w.end(), 0.0f), 1.0f, 1e-5f);
}

// Thresholds 0, 1 and 3 are unevenly spaced on purpose of the sum: at 2 the value is (2 - 1) / (3
// - 1) = 0.5 of the way from the second child to the third. A NaN parameter must fall back to the
// first child and not spread into the weights.
TEST(BlendTreeWeights, OneDimensionBlendsNeighboursLinearlyAndClampsAtTheEnds) {
  const BlendTree tree = Tree({{0, 0}, {1, 0}, {3, 0}}, false);
  const WeightCase cases[] = {
      {"below the first", -1, 0, {1, 0, 0}},
      {"on a threshold", 1, 0, {0, 1, 0}},
      {"between the first two", 0.25f, 0, {0.75f, 0.25f, 0}},
      {"between the last two", 2, 0, {0, 0.5f, 0.5f}},
      {"past the last", 9, 0, {0, 0, 1}},
      {"not a number", std::nanf(""), 0, {1, 0, 0}},
  };
  for (const WeightCase& c : cases) ExpectWeights(tree, c);
}

// Past the outermost child the weights clamp: (0, 3) gives the child at (0, 1) everything.
TEST(BlendTreeWeights, TwoDimensionsGiveEachPlaceItsClipAndBlendSmoothlyBetween) {
  // Idle in the middle, walk ahead, turns either side: the layout of a locomotion tree.
  const BlendTree tree = Tree({{0, 0}, {0, 1}, {-1, 0}, {1, 0}}, true);
  const WeightCase cases[] = {
      {"at the centre", 0, 0, {1, 0, 0, 0}},           {"at a child", 0, 1, {0, 1, 0, 0}},
      {"half way ahead", 0, 0.5f, {0.5f, 0.5f, 0, 0}}, {"half way right", 0.5f, 0, {0.5f, 0, 0, 0.5f}},
      {"beyond a child", 0, 3, {0, 1, 0, 0}},
  };
  for (const WeightCase& c : cases) ExpectWeights(tree, c);
  std::vector<float> w;
  tree.ComputeWeights(0.5f, 0.5f, w);  // ahead and right: the two neighbours share, the far side has nothing
  EXPECT_GT(w[1], 0.2f);
  EXPECT_GT(w[3], 0.2f);
  EXPECT_NEAR(w[2], 0, 1e-6f);
}

using AnimatorBlendTest = AnimatorTest;

TEST_F(AnimatorBlendTest, ABlendTreeMixesItsClipsAndTakesTheWeightedLength) {
  auto* animator = Spawn(R"({"name": "test", "parameters": [{"name": "blend", "type": "float"}],
    "layers": [{"name": "Base", "states": [{"name": "Mix", "blendTree": {"parameter": "blend", "children": [
      {"clip": "hold0", "threshold": 0}, {"clip": "hold90 long", "threshold": 1}]}}]}]})");
  animator->SetFloat("blend", 0.5f);
  Seconds(1);
  const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  // The length is weighted like the pose: 0.5 * 1 + 0.5 * 3 = 2 s, so the one second played is
  // half a cycle, as the next check expects.
  EXPECT_NEAR(info.length, 2.0f, 1e-5f);  // half of 1 s and half of 3 s
  EXPECT_NEAR(info.normalizedTime, 0.5f, 1e-3f);
  EXPECT_NEAR(ArmAngle(), 45, 0.5f);
  animator->SetFloat("blend", 1);
  // A single step is enough, since the tree follows its parameter at once, without easing.
  Frames(1, kStep);
  EXPECT_NEAR(ArmAngle(), 90, 0.01f);
}

TEST_F(AnimatorBlendTest, ATransitionCrossFadesFromTheOldPoseToTheNewOverItsDuration) {
  auto* animator = Spawn(R"({"name": "test", "parameters": [{"name": "go", "type": "trigger"}],
    "layers": [{"name": "Base", "states": [
      {"name": "A", "clip": "hold0", "transitions": [{"to": "B", "when": ["go"], "duration": 0.4}]},
      {"name": "B", "clip": "hold90"}]}]})");
  animator->SetTrigger("go");
  Seconds(0.3f);  // the transition began in the first frame: 0.2 s into 0.4 s
  ASSERT_TRUE(animator->IsInTransition(0));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("A"));
  EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("B"));
  // The new state's clock runs from the start of the fade: 0.2 s into a clip of 1 s.
  EXPECT_NEAR(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-3f);
  // 0.2 s of the 0.4 s fade is half way, so the arm stands midway between 0 and 90 degrees.
  EXPECT_NEAR(ArmAngle(), 45, 0.5f);
  // This brings the fade to 0.5 s, past its 0.4 s, so B becomes the current state and there is no
  // next one.
  Seconds(0.3f);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("B"));
  EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).name.empty());
  EXPECT_NEAR(ArmAngle(), 90, 0.01f);
}

// The upper layer starts in a state with no clip, which must leave the base pose alone although
// the layer's weight is 0.5. Once it aims, the arm gets 0.5 * 90 = 45 degrees, and the root,
// outside the mask, keeps the crouch.
TEST_F(AnimatorBlendTest, ALayerOverridesOnlyItsMaskedBonesByItsWeightAndNothingWhileEmpty) {
  auto* animator = Spawn(R"({"name": "test", "parameters": [{"name": "aim", "type": "bool"}],
    "layers": [
      {"name": "Base", "states": [{"name": "Low", "clip": "crouch"}]},
      {"name": "Arms", "weight": 0.5, "mask": ["Arm"], "states": [
        {"name": "Empty", "transitions": [{"to": "Aim", "when": ["aim"]}]},
        {"name": "Aim", "clip": "hold90", "transitions": [{"to": "Empty", "when": ["!aim"]}]}]}]})");
  Seconds(0.2f);
  EXPECT_NEAR(ArmAngle(), 0, 0.01f);
  EXPECT_NEAR(root->localPosition().y, -0.5f, 1e-5f);  // the base layer's root offset
  animator->SetBool("aim", true);
  Seconds(0.2f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Aim"));
  EXPECT_NEAR(ArmAngle(), 45, 0.5f);                   // half the layer's pose
  EXPECT_NEAR(root->localPosition().y, -0.5f, 1e-5f);  // unmasked: the base keeps it
  animator->SetBool("aim", false);
  Seconds(0.2f);
  EXPECT_NEAR(ArmAngle(), 0, 0.01f);
}

}  // namespace
}  // namespace tc::test
