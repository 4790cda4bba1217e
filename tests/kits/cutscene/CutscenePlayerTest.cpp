/*
 * Exercises the cutscene player on two levels: the static path sampler alone against a three-key
 * camera path, then a whole player component run through engine frames with a caption text and a
 * counter for its finish callback. The player's own transform serves as the camera rig, so the
 * sampled path can be read back from the player's position. Time moves only through Frames, with
 * sixty frames to the second.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "kits/cutscene/CutscenePlayer.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

const std::vector<CameraKey> kPath = {
    {0, {0, 10, 0}, {0, 0, 50}}, {2, {20, 12, 10}, {0, 0, 50}}, {4, {40, 8, 0}, {0, 0, 50}}};

TEST(CutscenePathTest, PassesThroughEveryKeyWithoutJumpsBetweenThem) {
  for (const CameraKey& k : kPath) {
    EXPECT_LT(glm::distance(CutscenePlayer::Sample(kPath, k.time).position, k.position), 1e-4f) << k.time;
  }
  Vector3 last = CutscenePlayer::Sample(kPath, 0).position;
  for (float t = 0.01f; t <= 4; t += 0.01f) {
    const Vector3 p = CutscenePlayer::Sample(kPath, t).position;
    // Each leg is about 22 units long and lasts 2 s, so an even 0.01 s step covers roughly 0.11;
    // the 0.5 limit leaves room for easing but catches a jump at a key.
    EXPECT_LT(glm::distance(p, last), 0.5f) << t;
    last = p;
  }
  EXPECT_EQ(CutscenePlayer::Sample(kPath, 9).position, kPath.back().position) << "held at the end";
}

class CutscenePlayerTest : public EngineTest {
 protected:
  CutscenePlayerTest() {
    player = GameObject::Create("Rig")->AddComponent<CutscenePlayer>();
    player->cameraRig = player->transform();
    player->cameraPath = kPath;
    caption = UiFactory::CreateText("Caption", UiFactory::CreateCanvas("C")->transform(), "", 20);
    player->caption = caption;
    // The spans leave a gap from 1.5 to 2 s, which the check at 1.75 s needs in order to see the
    // text emptied.
    player->captions = {{0.5f, 1.5f, "one"}, {2, 3, "two"}};
    player->onFinished = [this] { ++finished; };
  }
  CutscenePlayer* player;
  Text* caption;
  int finished = 0;
};

TEST_F(CutscenePlayerTest, ShowsEachCaptionInItsSpanAndEndsOnce) {
  Frames(60);  // 1 s
  EXPECT_EQ(caption->text, "one");
  Frames(45);  // 1.75 s
  EXPECT_EQ(caption->text, "");
  Frames(30);  // 2.25 s
  EXPECT_EQ(caption->text, "two");
  // This brings the total to 335 frames, about 5.6 s. The path ends at 4 s, so a callback that
  // fired again after the end would show in the count.
  Frames(200);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(player->finished());
  EXPECT_LT(glm::distance(player->transform()->position(), kPath.back().position), 1e-3f);
}

TEST_F(CutscenePlayerTest, PauseAndStoppedGameTimeHoldItWhereItIs) {
  Frames(30);
  player->Pause();
  const float held = player->time();
  Frames(600);
  EXPECT_EQ(player->time(), held);
  EXPECT_EQ(finished, 0);
  player->Play();
  // Play comes before the clock is stopped, so only the time scale can be holding the player
  // during the next sixty frames.
  Time::SetTimeScale(0);
  Frames(60);
  EXPECT_EQ(player->time(), held) << "game time stands still";
  Time::SetTimeScale(1);
  Frames(60);
  EXPECT_NEAR(player->time(), held + 1, 1e-3f);
}

}  // namespace
}  // namespace tc::test
