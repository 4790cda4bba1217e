// The race in the real game-play scene, headless: reached only through the development mode (the menu's
// racing button still lands in the open world, with no race HUD left over), on the city's streets with the
// side streets closed, and with the countdown, HUD and ranking running.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/GameScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/save/PrefsStore.h"
#include "engine/ui/Text.h"
#include "game/core/GameModes.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "game/missions/GameController.h"
#include "game/missions/InfoItem.h"
#include "game/missions/RaceStartCounter.h"
#include "game/missions/RacerPace.h"
#include "game/npc/AIVehicle.h"
#include "game/npc/NodeCounter.h"
#include "game/npc/WaysControl.h"
#include "game/ui/GameUI.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

class RaceScenarioTest : public EngineTest {
 public:
  ~RaceScenarioTest() override {
    GameController::developmentMode = kModeNone;
    PlayerPrefs::Use(nullptr);
  }

 protected:
  // Loads the game-play scene as the menu leaves it after the racing button, with or without the
  // development mode.
  void Load(int developmentMode) {
    PlayerPrefs::Use(store.get());
    GlobalConstant::RestoreInitialValues();
    GlobalConstant::Mode = kModeRacing;
    GameController::developmentMode = developmentMode;
    RegisterGameScenes(engine);
    ASSERT_TRUE(engine.LoadSceneNow("GamePlay"));
    controller = GameController::Instance.Get();
    ASSERT_NE(controller, nullptr);
  }
  // Seconds of game time at 60 frames a second.
  void Run(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }

  // The checkpoints in lap order.
  std::vector<NodeCounter*> CheckPoints() {
    std::vector<NodeCounter*> all = engine.FindObjectsOfType<NodeCounter>(true);
    std::sort(all.begin(), all.end(),
              [](const NodeCounter* a, const NodeCounter* b) { return a->CheckPointNum < b->CheckPointNum; });
    return all;
  }
  // The first solid thing a ray meets (trigger volumes let it through).
  static const Collider* FirstSolid(const Vector3& from, const Vector3& direction, float reach) {
    std::vector<RaycastHit> hits = Physics::RaycastAll(from, direction, reach);
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    for (const RaycastHit& hit : hits) {
      if (hit.collider && !hit.collider->isTrigger()) return hit.collider;
    }
    return nullptr;
  }
  static bool IsBarrier(const Collider* c) { return c && c->gameObject()->name().rfind("Barrier", 0) == 0; }

  std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
  GameController* controller = nullptr;
};

TEST_F(RaceScenarioTest, AStartFromTheRacingButtonPlaysTheOpenWorldWithNoRaceLeftOver) {
  Load(kModeNone);
  Run(1.5f);
  EXPECT_EQ(GlobalConstant::Mode, kModeOpenWorld);
  ASSERT_TRUE(GameUI::Instance && GameUI::Instance->RankText);
  EXPECT_FALSE(GameUI::Instance->RankText->gameObject()->activeInHierarchy()) << "a stray rank caption";
  EXPECT_FALSE(controller->racingModeHandler.enviornment->activeSelf());
  for (const InfoItem* record : engine.FindObjectsOfType<InfoItem>(true)) {
    EXPECT_FALSE(record->isActiveAndEnabled()) << record->gameObject()->name();
  }
}

TEST_F(RaceScenarioTest, TheTrackRunsOnTheStreetsWithItsSideStreetsClosed) {
  Load(kModeRacing);
  Run(0.1f);
  ASSERT_EQ(GlobalConstant::Mode, kModeRacing);
  const std::vector<NodeCounter*> checkPoints = CheckPoints();
  ASSERT_GE(checkPoints.size(), 11u);
  EXPECT_LE(checkPoints.front()->CheckPointNum, InfoItem::kMaxCheckPointStep);
  EXPECT_GT(checkPoints.back()->CheckPointNum, InfoItem::kFinishAfterCheckPoint);
  std::vector<Vector3> at;
  for (size_t k = 0; k < checkPoints.size(); ++k) {
    const Vector3 p = checkPoints[k]->transform()->position();
    at.push_back(p);
    if (k > 0) {
      EXPECT_LE(checkPoints[k]->CheckPointNum - checkPoints[k - 1]->CheckPointNum,
                InfoItem::kMaxCheckPointStep);
    }
    const Collider* below = FirstSolid(p + Vector3(0, 5, 0), Vector3(0, -1, 0), 20);
    ASSERT_NE(below, nullptr) << checkPoints[k]->CheckPointNum;
    EXPECT_TRUE(below->CompareTag(kTagStreet))
        << checkPoints[k]->CheckPointNum << " stands on " << below->gameObject()->name();
  }

  // Every car on the grid stands between the finish line and checkpoint 1, clear of both.
  const Vector3 line = GameObject::Find("RaceFinish")->transform()->position();
  const Vector3 ahead = Vec3::Normalized(Vector3(at[0].x - line.x, 0, at[0].z - line.z));
  const float firstCheckPoint = Vec3::Dot(at[0] - line, ahead);
  std::vector<Transform*> grid = {controller->MainPlayer.Get()};
  for (InfoItem* record : engine.FindObjectsOfType<InfoItem>()) {
    if (!record->isPlayer) grid.push_back(record->transform());
  }
  EXPECT_EQ(grid.size(), 5u);
  for (const Transform* car : grid) {
    const float along = Vec3::Dot(car->position() - line, ahead);
    // Half a car and a metre clear of the line behind and of the checkpoint's volume ahead.
    EXPECT_GT(along, 3) << car->gameObject()->name();
    EXPECT_LT(along, firstCheckPoint - 4) << car->gameObject()->name();
  }

  // At every junction of the loop: the ways along the loop are open, every other road is barred.
  int barred = 0, junctions = 0;
  for (const WaysControl* junction : engine.FindObjectsOfType<WaysControl>()) {
    const Vector3 centre = junction->transform()->position();
    size_t k = 0;
    while (k < at.size() && Vec3::Distance(Vector3(at[k].x, 0, at[k].z), Vector3(centre.x, 0, centre.z)) > 3)
      ++k;
    if (k == at.size()) continue;
    ++junctions;
    const Vector3 from(centre.x, 0.6f, centre.z);
    const Vector3 toNext = Vec3::Normalized(
        Vector3(at[(k + 1) % at.size()].x - centre.x, 0, at[(k + 1) % at.size()].z - centre.z));
    const Vector3 toPrevious = Vec3::Normalized(Vector3(at[(k + at.size() - 1) % at.size()].x - centre.x, 0,
                                                        at[(k + at.size() - 1) % at.size()].z - centre.z));
    for (const Vector3 way : {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, -1)}) {
      if (Vec3::Dot(way, toNext) > 0.9f || Vec3::Dot(way, toPrevious) > 0.9f) {
        EXPECT_FALSE(IsBarrier(FirstSolid(from, way, 30)))
            << "the loop is barred at " << centre.x << ", " << centre.z;
        continue;
      }
      // Is there a road that way? Its slab lies just beyond the junction's square.
      const Collider* ground = FirstSolid(from + way * 14.0f + Vector3(0, 5, 0), Vector3(0, -1, 0), 10);
      if (!ground || !ground->CompareTag(kTagStreet)) continue;
      // Barred across its width, not only along its middle.
      const Vector3 across(way.z, 0, -way.x);
      for (float side : {-4.0f, 0.0f, 4.0f}) {
        EXPECT_TRUE(IsBarrier(FirstSolid(from + across * side, way, 30)))
            << "a side street left open at " << centre.x << ", " << centre.z << " (" << side << " m aside)";
      }
      ++barred;
    }
  }
  EXPECT_GE(junctions, 8);
  EXPECT_GE(barred, 8);
}

TEST_F(RaceScenarioTest, TheGridHoldsThePlayerUntilGoAndTheHudShowsTheRanks) {
  Load(kModeRacing);
  Run(0.5f);
  GameObject* hud = controller->racingModeHandler.gamePlayUI.Get();
  ASSERT_NE(hud, nullptr);
  EXPECT_FALSE(hud->activeInHierarchy());
  Rigidbody* body = controller->MainPlayer->GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  Run(0.75f);  // 1.25 s
  EXPECT_TRUE(hud->activeInHierarchy());
  EXPECT_TRUE(GameUI::Instance->RankText->gameObject()->activeInHierarchy());
  EXPECT_TRUE(body->isKinematic()) << "held on the grid";
  // Five on the grid, the player in the back row: last but one or last.
  EXPECT_GE(GlobalConstant::playerRank, 4);
  EXPECT_EQ(GameUI::Instance->RankText->text, std::to_string(GlobalConstant::playerRank) + "th");
  std::vector<std::string> labels;
  for (const InfoItem* record : engine.FindObjectsOfType<InfoItem>()) {
    if (!record->isPlayer && record->ShowInfoText) labels.push_back(record->ShowInfoText->text);
  }
  std::sort(labels.begin(), labels.end());
  ASSERT_EQ(labels.size(), 4u);
  EXPECT_EQ(labels[0], "1st");
  EXPECT_EQ(labels[1], "2nd");
  Run(2.5f);  // 3.75 s
  EXPECT_FALSE(body->isKinematic()) << "free after GO";
}

// The player's car taken round the checkpoints in order by hand: touching an earlier one shows the wrong-way
// sign and the next one clears it; the finish then wins the race and the success card shows the position.
TEST_F(RaceScenarioTest, ThePlayersCarRoundTheCheckPointsWinsAtTheFinish) {
  Load(kModeRacing);
  Run(3.75f);
  Transform* car = controller->MainPlayer.Get();
  ASSERT_NE(car, nullptr);
  GameObject* wrongWay = GameUI::Instance->panels.wrongWayPannel.Get();
  ASSERT_NE(wrongWay, nullptr);
  auto placeAt = [&](const Transform* volume) {
    car->SetPosition(volume->position() + Vector3(0, -0.8f, 0));
    car->GetComponent<Rigidbody>()->SetVelocity(Vector3(0.0f));
    Run(0.2f);
  };
  const std::vector<NodeCounter*> checkPoints = CheckPoints();
  placeAt(checkPoints[0]->transform());
  placeAt(checkPoints[1]->transform());
  placeAt(checkPoints[0]->transform());
  EXPECT_TRUE(GlobalConstant::isWorngWay);
  EXPECT_TRUE(wrongWay->activeInHierarchy());
  for (size_t k = 2; k < checkPoints.size(); ++k) {
    placeAt(checkPoints[k]->transform());
    EXPECT_FALSE(GlobalConstant::isWorngWay) << checkPoints[k]->CheckPointNum;
  }
  EXPECT_FALSE(wrongWay->activeInHierarchy());
  EXPECT_FALSE(GlobalConstant::isGameSuccess);
  const auto* record = car->GetComponent<InfoItem>();
  EXPECT_EQ(record->crossCheckPointCounter, checkPoints.back()->CheckPointNum);
  GameObject* finish = GameObject::Find("RaceFinish");
  ASSERT_NE(finish, nullptr);
  placeAt(finish->transform());
  EXPECT_TRUE(GlobalConstant::isGameSuccess);
  Run(3.5f);
  ASSERT_TRUE(GameUI::Instance->panels.playerPosition);
  EXPECT_EQ(GameUI::Instance->panels.playerPosition->text,
            std::to_string(GlobalConstant::playerRank) + (GlobalConstant::playerRank == 1 ? "st" : "th"));
  EXPECT_FALSE(controller->racingModeHandler.enviornment->transform()
                   ->Find("RaceBarriers")
                   ->gameObject()
                   ->activeSelf())
      << "the barriers come down once the race is won";
}

// The computer racers drive the whole lap of the real track on the traffic controller: every one passes
// every checkpoint in order and stops racing at the finish line.
TEST_F(RaceScenarioTest, TheComputerRacersCompleteTheLap) {
  Load(kModeRacing);
  std::vector<InfoItem*> racers;
  for (InfoItem* record : engine.FindObjectsOfType<InfoItem>(true)) {
    if (!record->isPlayer) racers.push_back(record);
  }
  ASSERT_EQ(racers.size(), 4u);
  const int last = CheckPoints().back()->CheckPointNum;
  std::vector<int> seen(racers.size(), 0);
  float t = 0;
  const float limit = 100;  // s: the lap is under a kilometre, about a minute at race pace
  auto allFinished = [&] {
    return std::all_of(racers.begin(), racers.end(), [](const InfoItem* r) { return r->isFinishedCross; });
  };
  while (t < limit && !allFinished()) {
    Run(0.5f);
    t += 0.5f;
    for (size_t i = 0; i < racers.size(); ++i) {
      const int count = racers[i]->crossCheckPointCounter;
      // In order: never back, never more than a checkpoint's step at a time.
      EXPECT_GE(count, seen[i]) << racers[i]->gameObject()->name() << " at " << t << " s";
      EXPECT_LE(count - seen[i], 2 * InfoItem::kMaxCheckPointStep) << racers[i]->gameObject()->name();
      seen[i] = count;
    }
  }
  for (const InfoItem* r : racers) {
    EXPECT_TRUE(r->isFinishedCross) << r->gameObject()->name() << " stuck at " << r->crossCheckPointCounter;
    EXPECT_EQ(r->crossCheckPointCounter, last) << r->gameObject()->name();
  }
  int recoveries = 0;
  for (const InfoItem* r : racers) recoveries += r->GetComponent<RacerPace>()->recoveries;
  std::printf("the last computer racer finished %.1f s after the start, %d times put back on the track\n", t,
              recoveries);
}

}  // namespace
}  // namespace tc::test
