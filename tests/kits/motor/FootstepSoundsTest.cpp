/*
 * Drives the footstep component by direct calls, without running frames: a step is asked for
 * through PlayStep, or distance is fed to AdvanceCycle, and the outcome is read from the clip
 * returned or the last clip kept. Clip names begin with their surface, which lets the tests tell
 * which list a sound came from. The random generator is seeded in SetUp, so the picks repeat from
 * run to run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "kits/motor/FootstepSounds.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

std::shared_ptr<AudioClip> Clip(const std::string& name) {
  // 80 samples at 8000 Hz make 10 ms of silence; the tests look only at the clip's identity and
  // name.
  return AudioClip::Create(name, 8000, 1, std::vector<float>(80, 0.0f));
}

class FootstepSoundsTest : public EngineTest {
 protected:
  void SetUp() override {
    Random::InitState(7);
    steps = GameObject::Create("Feet")->AddComponent<FootstepSounds>();
    for (const char* n : {"land0", "land1", "land2"}) steps->landClips.push_back(Clip(n));
    for (const char* n : {"water0", "water1"}) steps->waterClips.push_back(Clip(n));
  }
  std::string Step(bool grounded = true) {
    auto clip = steps->PlayStep(grounded);
    // A null clip becomes "", so silence can be compared like a name.
    return clip ? clip->name() : "";
  }
  FootstepSounds* steps = nullptr;
};

TEST_F(FootstepSoundsTest, NeverPlaysTheSameClipTwiceInARowAndUsesThemAll) {
  std::string previous = Step();
  std::set<std::string> heard{previous};
  for (int i = 0; i < 200; ++i) {
    const std::string now = Step();
    ASSERT_NE(now, previous) << "step " << i;
    heard.insert(now);
    // Each pick is compared with the one just before it, not with the whole history, so a clip may
    // return after one other has played.
    previous = now;
  }
  EXPECT_EQ(heard.size(), 3u);
}

struct SurfaceCase {
  const char* name;
  bool walkOnWater;
  bool swimming;
  bool grounded;
  const char* heard;  // prefix of the clip's name, "" for silence
};

class FootstepSurfaceTest : public FootstepSoundsTest, public ::testing::WithParamInterface<SurfaceCase> {};

TEST_P(FootstepSurfaceTest, ChoosesTheListByWhereTheFeetAre) {
  const SurfaceCase& c = GetParam();
  steps->walkOnWater = c.walkOnWater;
  steps->swimming = c.swimming;
  const std::string clip = Step(c.grounded);
  EXPECT_EQ(clip.substr(0, std::string(c.heard).size()), c.heard);
  // An empty prefix matches whatever name comes back, so the check above cannot prove silence;
  // this one does.
  EXPECT_EQ(clip.empty(), std::string(c.heard).empty());
}
// The last row sets water and ground as well, which shows that swimming overrides both.
// "waterInTheAir" sounds although the feet are off the ground, while on land the same state is
// silent.
INSTANTIATE_TEST_SUITE_P(Surfaces, FootstepSurfaceTest,
                         ::testing::Values(SurfaceCase{"land", false, false, true, "land"},
                                           SurfaceCase{"shallowWater", true, false, true, "water"},
                                           SurfaceCase{"waterInTheAir", true, false, false, "water"},
                                           SurfaceCase{"airborne", false, false, false, ""},
                                           SurfaceCase{"swimming", true, true, true, ""}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(FootstepSoundsTest, OneClipListRepeatsItAndEmptyListIsSilent) {
  steps->landClips = {Clip("only")};
  EXPECT_EQ(Step(), "only");
  EXPECT_EQ(Step(), "only");
  steps->landClips.clear();
  EXPECT_EQ(Step(), "");
  EXPECT_EQ(steps->lastClip()->name(), "only") << "silence leaves the last clip heard alone";
}

TEST_F(FootstepSoundsTest, CycleStepsOncePerIntervalAndOnlyWhileSwitchedOn) {
  steps->stepInterval = 1;
  int played = 0;
  std::shared_ptr<AudioClip> last;
  for (int i = 0; i < 100; ++i) {  // 100 × 0.05 = 5 m of cycle
    steps->AdvanceCycle(0.05f, true);
    // Counting changes of the pointer works because a list of three never gives the same clip
    // twice running; with a single clip, later steps would go uncounted.
    if (steps->lastClip() != last) ++played;
    last = steps->lastClip();
  }
  // The first call sounds, and the marks at 1, 2, 3 and 4 m add four more.
  EXPECT_EQ(played, 5) << "one step at once, then one each time the cycle passes the next mark";
  steps->footstepsOn = false;
  for (int i = 0; i < 100; ++i) steps->AdvanceCycle(0.05f, true);
  // An unchanged pointer means no step was played, since a new one would have had to pick a
  // different clip.
  EXPECT_EQ(steps->lastClip(), last);
}

}  // namespace
}  // namespace tc::test
