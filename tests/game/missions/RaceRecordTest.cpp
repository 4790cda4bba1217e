// The race rules on small fixtures: the player's checkpoint count and wrong-way flag, the finish that
// counts only past checkpoint 100, a computer car's finish, the ranking and the start countdown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/core/GameModes.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "game/missions/GameController.h"
#include "game/missions/InfoItem.h"
#include "game/missions/PositionManager.h"
#include "game/missions/RaceStartCounter.h"
#include "game/npc/AIVehicle.h"
#include "game/npc/Node.h"
#include "game/npc/NodeCounter.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

// Each test starts from the initial global values with racing mode on, because GlobalConstant's
// fields are static and would carry flags from one test to the next. Mode is set after the reset
// so that the reset cannot undo it.
class RaceRecordTest : public EngineTest {
 public:
  RaceRecordTest() {
    GlobalConstant::RestoreInitialValues();
    GlobalConstant::Mode = kModeRacing;
  }
  ~RaceRecordTest() override { GameController::Instance = nullptr; }

 protected:
  // A car with its record, body and driver; started by the next frame.
  InfoItem* Car(const std::string& name, bool player, Vector3 at = Vector3(0.0f)) {
    GameObject* car = GameObject::Create(name);
    car->transform()->SetPosition(at);
    auto* record = car->AddComponent<InfoItem>();
    record->isPlayer = player;
    record->vehicleRigidbody = car->AddComponent<Rigidbody>();
    record->aIVehicle = car->AddComponent<AIVehicle>();
    // Only a computer car gets a label, on an object of its own, so hiding the label at the finish
    // leaves the car active.
    if (!player) {
      record->ShowInfoText = GameObject::Create(name + "Label")->AddComponent<Text>();
      record->aIVehicle->vehicleStatus = VehicleStatus::AI;
    }
    return record;
  }
  // A checkpoint volume numbered number, tagged "Node", with its way point (the volume itself).
  Collider& CheckPoint(int number, Vector3 at = Vector3(0.0f)) {
    GameObject* volume = GameObject::Create("CheckPoint" + std::to_string(number));
    // The volume stays inactive while it is put together, so its components wake with the number,
    // node and links already set.
    volume->SetActive(false);
    volume->SetTag(kTagNode);
    volume->transform()->SetPosition(at);
    auto* counter = volume->AddComponent<NodeCounter>();
    counter->CheckPointNum = number;
    counter->node = volume;
    auto* way = volume->AddComponent<Node>();
    way->previousNode = way->nextNode = volume;  // a loop of one until a test links it on
    auto* box = volume->AddComponent<BoxCollider>(Vector3(20, 4, 2));
    box->SetTrigger(true);
    volume->SetActive(true);
    return *box;
  }
  Collider& Finish() {
    GameObject* volume = GameObject::Create("Finish");
    volume->SetTag(kTagFinishPoint);
    auto* box = volume->AddComponent<BoxCollider>(Vector3(20, 4, 2));
    box->SetTrigger(true);
    return *box;
  }
  // Calls the trigger handler directly, in the order given, with no physics step between. Each
  // number makes a new volume, so in {1, 2, 2} the two 2s are different objects and the repeat
  // shows only in the number.
  void Pass(InfoItem& record, const std::vector<int>& numbers) {
    for (int n : numbers) record.OnTriggerEnter(CheckPoint(n));
  }
};

// A refused checkpoint leaves the count alone, so the next one is measured from the last accepted
// number. In {1, 2, 3, 2, 4} the second 2 raises the flag but the count stays 3, and 4 is then one
// step ahead and lowers it again.
TEST_F(RaceRecordTest, ThePlayersCountMovesOnlyForwardAndByAtMostTen) {
  struct Case {
    std::vector<int> passed;
    int counter;
    bool wrongWay;
  };
  const Case cases[] = {
      {{1, 2, 3, 2}, 3, true},      // back to an earlier checkpoint
      {{1, 2, 3, 2, 4}, 4, false},  // the next one in order clears the warning
      {{5, 16}, 5, true},           // a gap of 11
      {{5, 15}, 15, false},         // a gap of 10
      {{1, 2, 2}, 2, false},        // the same checkpoint again
      {{11}, 0, true},              // the first checkpoint must be within 10 of the grid's 0
  };
  for (const Case& c : cases) {
    std::string trace;
    for (int n : c.passed) trace += std::to_string(n) + " ";
    SCOPED_TRACE(trace);
    GlobalConstant::isWorngWay = false;
    InfoItem* player = Car("Player", true);
    Frames(1);
    Pass(*player, c.passed);
    EXPECT_EQ(player->crossCheckPointCounter, c.counter);
    EXPECT_EQ(GlobalConstant::isWorngWay, c.wrongWay);
  }
}

// Two conditions are told apart here. {95, 100} stops at 100, which is not past it; {95, 101, 100}
// keeps the count at 101 but raises the flag, so there the flag alone refuses the finish.
TEST_F(RaceRecordTest, ThePlayersFinishCountsOnlyPastCheckPointHundredAndTheRightWay) {
  struct Case {
    std::vector<int> passed;
    bool success;
  };
  const Case cases[] = {
      {{95, 100}, false}, {{95, 101}, true}, {{95, 101, 100}, false},  // the wrong-way flag is up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.passed.back()));
    GlobalConstant::isGameSuccess = false;
    GlobalConstant::isWorngWay = false;
    InfoItem* player = Car("Player", true);
    Frames(1);
    // Starting at 90 keeps the steps within the limit of 10: 95 is 5 on and 101 another 6. From 0,
    // a 95 would be refused.
    player->crossCheckPointCounter = 90;  // most of the lap behind
    Pass(*player, c.passed);
    player->OnTriggerEnter(Finish());
    EXPECT_EQ(GlobalConstant::isGameSuccess, c.success);
    EXPECT_EQ(player->aIVehicle->enabled(), !c.success);
    EXPECT_EQ(player->vehicleRigidbody->drag(), c.success ? InfoItem::kPlayerFinishDrag : 0);
  }
}

TEST_F(RaceRecordTest, AComputerCarStopsRacingAtTheFinishAndKeepsItsCount) {
  InfoItem* racer = Car("Racer", false);
  Frames(1);
  // Backing off the grid over the line and over the lap's last checkpoint behind it.
  racer->OnTriggerEnter(Finish());
  Pass(*racer, {120});
  racer->OnTriggerEnter(Finish());
  EXPECT_FALSE(racer->isFinishedCross);
  EXPECT_TRUE(racer->aIVehicle->enabled());
  EXPECT_EQ(racer->crossCheckPointCounter, 0);
  racer->crossCheckPointCounter = 90;  // most of the lap driven
  Pass(*racer, {95, 100});
  racer->OnTriggerEnter(Finish());
  EXPECT_FALSE(racer->isFinishedCross) << "the lap's checkpoints end past 100";
  // Both steps are exactly 10, the largest accepted, and take the count to 120, past the 100 that
  // the finish asks for.
  Pass(*racer, {110, 120});
  // Both inputs are made non-zero first, so the zeros checked below can only come from the finish.
  racer->aIVehicle->AIAccel = 0.8f;
  racer->aIVehicle->AISteer = -0.3f;
  racer->OnTriggerEnter(Finish());
  EXPECT_TRUE(racer->isFinishedCross);
  EXPECT_FALSE(racer->aIVehicle->enabled());
  EXPECT_EQ(racer->aIVehicle->AIAccel, 0);  // no pedal left on the drive train
  EXPECT_EQ(racer->aIVehicle->AISteer, 0);
  EXPECT_EQ(racer->vehicleRigidbody->drag(), InfoItem::kRacerFinishDrag);
  EXPECT_FALSE(racer->ShowInfoText->gameObject()->activeSelf());
  EXPECT_FALSE(GlobalConstant::isGameSuccess);
  // 125 is just 5 past 120 and would count for a car still racing, so the unchanged 120 shows that
  // a finished record takes no more checkpoints.
  Pass(*racer, {125});
  EXPECT_EQ(racer->crossCheckPointCounter, 120);
}

TEST_F(RaceRecordTest, OnlyNumberedCheckPointsCountAndTheTargetFollowsTheirChain) {
  InfoItem* player = Car("Player", true);
  player->nextNode = player->transform();  // any: it only says "follow the chain"
  Collider& second = CheckPoint(10, Vector3(0, 0, 40));
  Collider& first = CheckPoint(5, Vector3(0, 0, 20));
  // The link to 10 is what the target has to follow when 5 is entered. The lane node below links
  // back to 5, so following it by mistake would move the target from z 40 to z 20 and the distance
  // from 40 to 20.
  first.GetComponent<Node>()->nextNode = second.gameObject();
  GameObject* laneNode = GameObject::Create("CityLaneNode");  // a traffic way point: tagged, not numbered
  laneNode->SetActive(false);
  laneNode->SetTag(kTagNode);
  auto* lane = laneNode->AddComponent<Node>();
  lane->previousNode = lane->nextNode = first.gameObject();
  auto* laneVolume = laneNode->AddComponent<BoxCollider>(Vector3(1, 1, 1));
  laneVolume->SetTrigger(true);
  laneNode->SetActive(true);
  Frames(1);
  player->OnTriggerEnter(first);
  player->OnTriggerEnter(*laneVolume);
  EXPECT_EQ(player->crossCheckPointCounter, 5);
  EXPECT_FALSE(GlobalConstant::isWorngWay);
  EXPECT_EQ(player->target.Get(), second.transform());
  Frames(1);
  EXPECT_FLOAT_EQ(player->distance, 40);
}

TEST_F(RaceRecordTest, OutsideRacingTheRecordSwitchesOffAndIgnoresCheckPoints) {
  GlobalConstant::Mode = kModeOpenWorld;
  InfoItem* player = Car("Player", true);
  Frames(1);
  EXPECT_FALSE(player->enabled());
  // In a race a first checkpoint of 20 would be refused too, leaving the count at 0, but it would
  // raise the wrong-way flag. The flag staying down is what shows that no race rule was applied.
  player->OnTriggerEnter(CheckPoint(20));  // volumes still reach a switched-off behaviour
  EXPECT_EQ(player->crossCheckPointCounter, 0);
  EXPECT_FALSE(GlobalConstant::isWorngWay);
}

TEST_F(RaceRecordTest, RankingByCheckPointsThenDistanceWithAFinishedCarFallingBehind) {
  auto* ranking = GameObject::Create("PositionManager")->AddComponent<PositionManager>();
  InfoItem* player = Car("Player", true, Vector3(0, 0, 0));
  InfoItem* near = Car("Near", false, Vector3(0, 0, 30));
  InfoItem* far = Car("Far", false, Vector3(0, 0, 10));
  GameObject* nextCheckPoint = GameObject::Create("Next");
  nextCheckPoint->transform()->SetPosition(Vector3(0, 0, 40));
  // Car leaves nextNode unset, so the records keep this hand-set target through Pass. The
  // distances to z 40 are 10 for near, 30 for far and 40 for player.
  for (InfoItem* r : {player, near, far}) r->target = nextCheckPoint->transform();
  ranking->allBalls = {far, player, near};
  Frames(1);
  for (InfoItem* r : {player, near, far}) r->crossCheckPointCounter = 100;  // the lap nearly done
  for (InfoItem* r : {player, near, far}) Pass(*r, {105});
  Frames(1);
  // All on 105: nearer the next checkpoint ranks first.
  EXPECT_EQ(near->postionItem, 1);
  EXPECT_EQ(far->postionItem, 2);
  EXPECT_EQ(player->postionItem, 3);
  EXPECT_EQ(GlobalConstant::playerRank, 3);
  Frames(1);
  EXPECT_EQ(near->ShowInfoText->text, "1st");
  EXPECT_EQ(far->ShowInfoText->text, "2nd");

  // The leader finishes; the others pass a checkpoint more and go ahead of it.
  near->OnTriggerEnter(Finish());
  // 115 is a step of 10 and would put near in front if it still counted. Its count stays 105
  // against 110 for the other two, and far's distance of 30 beats player's 40 for first place.
  Pass(*near, {115});
  Pass(*far, {110});
  Pass(*player, {110});
  Frames(1);
  EXPECT_EQ(far->postionItem, 1);
  EXPECT_EQ(player->postionItem, 2);
  EXPECT_EQ(near->postionItem, 3);
  EXPECT_EQ(ranking->indexList, (std::vector<int>{1, 2, 3}));
}

TEST_F(RaceRecordTest, EqualCountAndDistanceKeepLastFramesOrderAndAGoneCarDropsOut) {
  auto* ranking = GameObject::Create("PositionManager")->AddComponent<PositionManager>();
  InfoItem* a = Car("A", false);
  InfoItem* b = Car("B", false);
  InfoItem* c = Car("C", false);
  // The list order differs from the order of creation, and with no checkpoint passed and no target
  // set all three tie, so the ranks b, a, c can only come from the list.
  ranking->allBalls = {b, a, c};
  Frames(2);
  EXPECT_EQ(b->postionItem, 1);
  EXPECT_EQ(a->postionItem, 2);
  EXPECT_EQ(c->postionItem, 3);
  Destroy(b->gameObject());
  // Destroy takes effect as the frames run, and the ranking then drops the entry: a moves from 2
  // to 1 and c from 3 to 2, with no gap left.
  Frames(2);
  ASSERT_EQ(ranking->allBalls.size(), 2u);
  EXPECT_EQ(a->postionItem, 1);
  EXPECT_EQ(c->postionItem, 2);
}

TEST_F(RaceRecordTest, CountdownShowsGoAtThreeSecondsAndFreesThePlayerHalfASecondLater) {
  GameObject* holder = GameObject::Create("Controller");
  holder->SetActive(false);  // only its Instance is needed: no creation, no set-up
  GameController::Instance = holder->AddComponent<GameController>();
  GameObject* car = GameObject::Create("PlayerCar");
  auto* body = car->AddComponent<Rigidbody>();
  body->SetKinematic(true);  // held on the grid by the set-up
  GameController::Instance->MainPlayer = car->transform();
  auto* racer = GameObject::Create("Racer")->AddComponent<AIVehicle>();
  racer->SetEnabled(false);
  auto* counter = GameObject::Create("Countdown")->AddComponent<RaceStartCounter>();
  counter->CounterText = GameObject::Create("Caption")->AddComponent<Text>();
  counter->CounterText->text = "3";
  counter->aiCars = {racer};

  struct Seen {
    std::string text;
    bool shown, racerOn, playerFree;
  };
  std::vector<std::pair<float, Seen>> seen;
  float t = 0;
  const float dt = 1.0f / 60;
  while (t < 4) {
    Frames(1, dt);
    t += dt;
    seen.push_back({t,
                    {counter->CounterText->text, counter->CounterText->enabled(), racer->enabled(),
                     !body->isKinematic()}});
  }
  // Returns the first sample at or after the given time. Samples lie 1/60 s apart, so at(2.97f)
  // reads the frame at about 2.983 s, still before GO, and at(3.02f) the one at about 3.033 s. A
  // time past the run gives the last sample.
  auto at = [&](float when) {
    for (const auto& [time, s] : seen)
      if (time >= when) return s;
    return seen.back().second;
  };
  // Each frame is checked, since a "0" shown for a single frame between 1 and GO could fall
  // between the times sampled below.
  for (const auto& [time, s] : seen) EXPECT_NE(s.text, "0") << time;
  EXPECT_EQ(at(0.5f).text, "3");
  EXPECT_EQ(at(1.5f).text, "2");
  EXPECT_EQ(at(2.5f).text, "1");
  const Seen beforeGo = at(2.97f);
  EXPECT_EQ(beforeGo.text, "1");
  EXPECT_FALSE(beforeGo.racerOn);
  const Seen go = at(3.02f);
  EXPECT_EQ(go.text, "GO");
  EXPECT_TRUE(go.shown);
  EXPECT_TRUE(go.racerOn);
  EXPECT_FALSE(go.playerFree);
  const Seen beforeFree = at(3.47f);
  EXPECT_TRUE(beforeFree.shown);
  EXPECT_FALSE(beforeFree.playerFree);
  const Seen free = at(3.52f);
  EXPECT_FALSE(free.shown);
  EXPECT_TRUE(free.playerFree);
}

}  // namespace
}  // namespace tc::test
