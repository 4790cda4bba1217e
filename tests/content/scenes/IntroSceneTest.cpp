/*
 * Plays the intro on a first and on a later visit and checks that both end in the game-play scene.
 * The stored first-run value decides whether the skip button shows, so it is set before the scene
 * loads.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/UiImage.h"
#include "game/core/Data.h"
#include "kits/cutscene/CutscenePlayer.h"
#include "tests/content/scenes/MenuSceneFixture.h"

namespace tc::test {
namespace {

class IntroSceneTest : public MenuSceneTest {
 protected:
  // Takes a path below the intro canvas and gives null if nothing is there. Going through the
  // transform also reaches hidden widgets, such as the skip button once it is switched off.
  GameObject* IntroWidget(const std::string& path) {
    Transform* t = GameObject::Find("IntroCanvas")->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
};

TEST_F(IntroSceneTest, TheFirstVisitHidesTheSkipButtonAndTheCutSceneLeadsIntoTheGame) {
  ASSERT_TRUE(engine.LoadSceneNow("Intro"));
  Frames(2);
  EXPECT_FALSE(IntroWidget("btnSkip")->activeSelf());
  auto* timeline = GameObject::Find("Main Camera")->GetComponent<CutscenePlayer>();
  ASSERT_TRUE(timeline->isPlaying());
  // Read now, because the player goes away with its scene once the game loads.
  const float flight = timeline->duration();  // s
  EXPECT_GT(flight, 8.0f) << "a real flight, not a still";
  const int frames = FramesUntil("GamePlay", 1200);
  EXPECT_GT(frames, static_cast<int>(flight * 60) + 75) << "the whole flight, then the bar";
  EXPECT_EQ(Data::Instance().GetFirestTimeRun(), 1);
}

TEST_F(IntroSceneTest, LaterVisitsShowTheSkipButtonWhoseBarReachesPointEightInEightyOneFrames) {
  Data::Instance().SetFirstTimeRun(1);
  ASSERT_TRUE(engine.LoadSceneNow("Intro"));
  Frames(2);
  ASSERT_TRUE(IntroWidget("btnSkip")->activeSelf());
  auto* timeline = GameObject::Find("Main Camera")->GetComponent<CutscenePlayer>();
  ASSERT_TRUE(Click("btnSkip"));  // the click's frame is the bar's first step
  EXPECT_FALSE(IntroWidget("btnSkip")->activeSelf());
  EXPECT_TRUE(IntroWidget("LoadingPannel")->activeSelf());
  EXPECT_FALSE(timeline->isPlaying()) << "the cut-scene stops behind the loading panel";
  auto* bar = IntroWidget("LoadingPannel/BarBack/Bar")->GetComponent<UiImage>();
  // With the click's own frame these make 79 steps, or 0.79 on the bar, one short of the
  // threshold.
  Frames(78);
  EXPECT_LT(bar->fillAmount, 0.8f);
  EXPECT_EQ(Active(), "Intro");
  const int more = FramesUntil("GamePlay", 10);
  EXPECT_GE(more, 1);
  EXPECT_LE(more, 3) << "the 81st step of 0.01 reaches 0.8";
}

}  // namespace
}  // namespace tc::test
