/*
 * Feeds controller descriptions in JSON to the reader, together with the test clip library, and
 * checks what comes back. A single good text serves both tests: the first reads it whole and
 * inspects the layers, the second breaks one fragment of it per case. A refused description yields
 * no controller and an error string, and that string is checked for its content and form.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/AnimatorControllerReader.h"
#include "tests/engine/anim/AnimatorTestRig.h"

namespace tc::test {
namespace {

// A good description; each case breaks one thing in it.
constexpr const char* kGood = R"({"name": "test", "rig": "test",
  "parameters": [{"name": "p", "type": "bool"}, {"name": "f", "type": "float"},
                 {"name": "t", "type": "trigger"}],
  "layers": [{"name": "Base", "default": "A", "states": [
    {"name": "A", "clip": "hold0", "note": "free text", "transitions": [{"to": "B", "when": ["p"]}]},
    {"name": "B", "blendTree": {"parameter": "f", "children": [{"clip": "hold0", "threshold": 0}]},
     "transitions": [{"to": "A", "exitTime": 1, "duration": 0.2}]}],
    "anyState": [{"to": "B", "when": ["t"]}]},
   {"name": "Upper", "mask": ["Arm"], "weight": 0.5, "states": [{"name": "Empty"}]}]})";

// One edit to the good text: the first occurrence of find becomes replace. The result must still
// be valid JSON, because it is parsed before the reader sees it.
struct BrokenCase {
  const char* label;
  const char* find;
  const char* replace;
  const char* expected;  // in the error line
};

TEST(AnimatorControllerReader, AGoodDescriptionReadsIntoLayersStatesAndParameters) {
  std::string error;
  auto controller = AnimatorControllerReader::Read(nlohmann::json::parse(kGood), TestClips(), error);
  // Everything below dereferences the controller, so a refusal ends the test here and prints its
  // reason.
  ASSERT_TRUE(controller) << error;
  EXPECT_EQ(controller->parameters().size(), 3u);
  ASSERT_EQ(controller->layers().size(), 2u);
  const AnimatorLayer& base = controller->layers()[0];
  ASSERT_EQ(base.states.size(), 2u);
  // Compares with the library's own lookup, so the state must refer to that very clip.
  EXPECT_EQ(base.states[0].clip, TestClips()->Find("hold0"));
  EXPECT_TRUE(base.states[1].hasTree);
  EXPECT_TRUE(base.states[1].transitions[0].hasExitTime);
  EXPECT_FLOAT_EQ(base.states[1].transitions[0].duration, 0.2f);
  ASSERT_EQ(base.anyState.size(), 1u);
  // The mask holds one byte per bone in the rig's order, 1 where the layer applies: naming only
  // Arm, the second bone, gives {0, 1}.
  EXPECT_EQ(controller->layers()[1].mask, (std::vector<uint8_t>{0, 1}));
  EXPECT_TRUE(controller->layers()[1].states[0].empty());
}

// Where a fragment occurs twice, its first place counts: {"to": "B", "when" stands in both state A
// and anyState, and the unknown destination case changes A's. Removing the condition from A's
// transition leaves {"to": "B"}, which has neither a condition nor an exit time and is refused.
TEST(AnimatorControllerReader, BadDescriptionsAreRefusedWithOneLineNamingThePlaceAndTheProblem) {
  const BrokenCase cases[] = {
      {"unknown clip", R"("clip": "hold0", "note")", R"("clip": "nope", "note")",
       "state 'A': clip 'nope' is not in"},
      {"unknown parameter", R"(["p"])", R"(["ghost"])",
       "state 'A', transition 1: no parameter named 'ghost'"},
      {"float compared for equality", R"(["p"])", R"(["f == 1"])", "never reliably equal"},
      {"bool compared as a number", R"(["p"])", R"(["p > 1"])", "'p' is not a number"},
      {"negated trigger", R"(["t"])", R"(["!t"])", "a trigger can only be tested for being set"},
      {"condition without a value", R"(["p"])", R"(["f >"])", "must read 'Name'"},
      {"condition with a bad number", R"(["p"])", R"(["f > 1x"])", "'1x' is not a number"},
      {"unknown destination", R"({"to": "B", "when")", R"({"to": "Z", "when")", "no state named 'Z'"},
      {"a state twice", R"({"name": "B", "blendTree")", R"({"name": "A", "blendTree")",
       "state 'A' is described twice"},
      {"a transition that always fires", R"(, "when": ["p"]})", "}", "needs a condition or an exit time"},
      {"mask of a bone the rig lacks", R"(["Arm"])", R"(["Tail"])", "layer 'Upper': mask names bone 'Tail'"},
      {"misspelt field", R"("exitTime": 1)", R"("exittime": 1)", "unknown field 'exittime'"},
      {"blend tree on a bool", R"("parameter": "f")", R"("parameter": "p")",
       "blend parameter 'p' must be a float"},
      {"unknown default state", R"("default": "A")", R"("default": "Q")", "no state named 'Q'"},
      {"exit time on any-state", R"("when": ["t"]})", R"("when": ["t"], "exitTime": 0.5})",
       "any-state transition 1"},
      {"negative duration", R"("duration": 0.2)", R"("duration": -1)", "duration must not be negative"},
      {"other rig", R"("rig": "test")", R"("rig": "humanoid")",
       "does not match the clip library's rig 'test'"},
      {"unknown parameter type", R"("type": "float")", R"("type": "double")",
       "use float, int, bool or trigger"},
      {"length on a blend tree", R"("blendTree": {)", R"("length": 2, "blendTree": {)", "remove 'length'"},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.label);
    std::string text = kGood;
    const size_t at = text.find(c.find);
    // If an edit to the good text removes a fragment, the case stops here; replace would throw on
    // npos.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string(c.find).size(), c.replace);
    // Declared inside the loop, so a message from an earlier case cannot satisfy this one.
    std::string error;
    const auto controller = AnimatorControllerReader::Read(nlohmann::json::parse(text), TestClips(), error);
    EXPECT_FALSE(controller);
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    // Searching backward from position 0 can match only at the very start, so this tests for a
    // prefix: the message must open with the controller's name.
    EXPECT_EQ(error.rfind("controller 'test'", 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

}  // namespace
}  // namespace tc::test
