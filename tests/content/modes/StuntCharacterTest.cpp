// The stunt performer plays his sequence on his own: his animator's events call CharacterStuntControl,
// whose triggers move the animator on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/modes/StuntCharacter.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/player/CharacterStuntControl.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

class StuntCharacterTest : public EngineTest {};

TEST_F(StuntCharacterTest, TheSequenceRunsTurnsLandsAndStartsAgain) {
  GameObject* performer = BuildStuntCharacter(nullptr, Vector3(0), 0);
  auto* stunt = performer->GetComponent<CharacterStuntControl>();
  ASSERT_TRUE(stunt && stunt->anim && stunt->particle);
  std::vector<std::string> states;
  bool sparksOutAtLanding = false;
  // At 60 frames a second this is 12 seconds, enough for the whole sequence and the start of the
  // next round.
  for (int frame = 0; frame < 60 * 12; ++frame) {
    Frames(1);
    const std::string state = stunt->anim->GetCurrentAnimatorStateInfo(0).name;
    // Only changes are recorded: Idle, Idle, Run over three frames becomes Idle, Run. A state
    // shorter than one frame would not be seen.
    if (states.empty() || states.back() != state) states.push_back(state);
    // Overwritten on each frame of Land, so the last such frame decides and the sparks may still
    // be showing when the landing begins.
    if (state == "Land") sparksOutAtLanding = !stunt->particle->activeSelf();
  }
  const std::vector<std::string> once = {"Idle", "Run", "Right Turn", "Run Out", "Land", "Idle", "Run"};
  // Must stop the test when too few states were seen, since the comparison below takes the first
  // seven. Later states are ignored.
  ASSERT_GE(states.size(), once.size()) << "the sequence stalled in " << states.back();
  EXPECT_EQ(std::vector<std::string>(states.begin(), states.begin() + static_cast<long>(once.size())), once);
  EXPECT_TRUE(sparksOutAtLanding);
  EXPECT_TRUE(performer->activeSelf()) << "with no one to hand over to he stays";
}

TEST_F(StuntCharacterTest, ActiveOtherHandsOverOnlyWhenThereIsSomeoneToShow) {
  GameObject* performer = BuildStuntCharacter(nullptr, Vector3(0), 0);
  auto* stunt = performer->GetComponent<CharacterStuntControl>();
  // The first call finds the list of others empty and must leave the performer showing. After it
  // is filled, the same call shows the double and hides the performer.
  stunt->ActiveOther();
  EXPECT_TRUE(performer->activeSelf());
  GameObject* standIn = GameObject::Create("Double");
  standIn->SetActive(false);
  stunt->other = {Ref<GameObject>(standIn)};
  stunt->ActiveOther();
  EXPECT_TRUE(standIn->activeSelf());
  EXPECT_FALSE(performer->activeSelf());
}

}  // namespace
}  // namespace tc::test
