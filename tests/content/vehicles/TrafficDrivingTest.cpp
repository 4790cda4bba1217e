// Traffic cars with their real drive train on a small street: a lane of way points running north into a
// junction whose light the test sets, and a road on beyond it. A car stops at the light and goes on when
// it turns green, the car behind queues; a car blocked straight ahead honks once, stands 0.5 to 1 s,
// backs up for at most 3 s and drives on 1 s after the way is clear; a chase car runs the hero down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/vehicles/TrafficCar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "game/npc/AIVehicle.h"
#include "game/npc/Node.h"
#include "game/npc/WaysControl.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

constexpr float kSpacing = 15;  // m between way points
constexpr int kLanePoints = 7;  // the lane into the junction: z = 0 .. 90
constexpr float kJunctionZ = 102;
constexpr float kSquareHalf = 7;  // m, half the junction's square

class TrafficDrivingTest : public EngineTest {
 protected:
  TrafficDrivingTest() {
    GlobalConstant::RestoreInitialValues();
    GameObject* street = GameObject::Create("Street");
    street->SetTag(kTagStreet);
    street->transform()->SetPosition(Vector3(0, -0.5f, 150));
    street->AddComponent<BoxCollider>(Vector3(200, 1, 600));

    GameObject* junctionObject = GameObject::Create("Junction");
    junctionObject->transform()->SetPosition(Vector3(0, 0.5f, kJunctionZ));
    junction = junctionObject->AddComponent<WaysControl>();
    GameObject* previous = junctionObject;  // the lane starts from a junction too, as the city's do
    for (int i = 0; i < kLanePoints; ++i)
      lane.push_back(Point(std::to_string(i + 1), kSpacing * i, previous));
    Node* last = lane.back()->GetComponent<Node>();
    last->nextNode = junctionObject;
    last->nodeState = "NextPoint";  // it leads into a junction
    // The road on beyond the junction.
    previous = junctionObject;
    for (int i = 0; i < 6; ++i)
      beyond.push_back(Point(std::to_string(i + 1), kJunctionZ + 12 + kSpacing * i, previous));
    GameObject* end = GameObject::Create("End");
    end->transform()->SetPosition(Vector3(0, 0.5f, 600));
    beyond.back()->GetComponent<Node>()->nextNode = end;
    junction->ways = 1;
    junction->way1 = beyond.front();
    junction->approaches[0] = last;  // on the lane's own road: the car must not take it back
  }

  // A way point at z on the lane's line, after previous.
  GameObject* Point(const std::string& name, float z, GameObject*& previous) {
    GameObject* o = GameObject::Create(name);
    o->transform()->SetPosition(Vector3(0, 0.5f, z));
    auto* node = o->AddComponent<Node>();
    node->previousNode = previous;
    node->widthDistance = 1.25f;  // no room either side: every car keeps to the line
    node->mode = "TwoWay";
    node->nodeState = "PreviousPoint";
    if (Node* before = previous->GetComponent<Node>()) before->nextNode = o;
    previous = o;
    return o;
  }

  AIVehicle* Car(GameObject* at) {
    GameObject* car = BuildTrafficCar("hatchback", 0, VehicleStatus::AI, nullptr);
    car->transform()->SetPosition(at->transform()->position());
    auto* ai = car->GetComponent<AIVehicle>();
    ai->PlaceOnNode(at);
    car->SetActive(true);
    return ai;
  }
  void Light(TrafficMode mode) { lane.back()->GetComponent<Node>()->trafficMode = mode; }

  static float Front(const AIVehicle* car) { return car->raycastPoint->position().z; }
  static float Z(const AIVehicle* car) { return car->transform()->position().z; }

  WaysControl* junction = nullptr;
  std::vector<GameObject*> lane, beyond;
};

TEST_F(TrafficDrivingTest, ACarStopsAtRedGoesOnGreenAndTheOneBehindQueues) {
  Light(TrafficMode::Stop);
  AIVehicle* first = Car(lane[2]);
  AIVehicle* second = Car(lane[0]);
  float fastest = 0;
  for (int f = 0; f < 25 * 60; ++f) {
    Frames(1);
    fastest = std::max(fastest, first->vehicleSpeed);
  }
  EXPECT_GT(fastest, 20) << "city speed on the way";
  EXPECT_LT(fastest, 40);
  EXPECT_LT(first->vehicleSpeed, 0.5f) << "standing at the red light";
  EXPECT_TRUE(first->trafficStop);
  const float line = lane.back()->transform()->position().z;  // the lane's last way point
  EXPECT_NEAR(Front(first), line, 1.5f) << "its nose at the lane's end, short of the junction";
  EXPECT_LT(second->vehicleSpeed, 0.5f);
  const float gap = (Z(first) - 2.0f) - Front(second);
  EXPECT_GT(gap, 1) << "queued behind, not into it";
  EXPECT_LT(gap, 9) << "close behind";
  EXPECT_EQ(first->honks + second->honks, 0) << "a queue is no obstacle to honk at";

  Light(TrafficMode::Go);
  Frames(10 * 60);
  EXPECT_GT(Front(first), kJunctionZ + kSquareHalf) << "through the junction on green";
  EXPECT_GT(Front(second), kJunctionZ) << "the one behind follows";
  EXPECT_NE(std::find(beyond.begin(), beyond.end(), first->currentNode.Get()), beyond.end())
      << "on the road beyond";
}

// A box across the lane 2 m before a standing car's nose, taken away once the car has stopped backing.
TEST_F(TrafficDrivingTest, ABlockedCarHonksOnceWaitsBacksUpAtMostThreeSecondsAndGoesOn1SAfterTheWayClears) {
  Light(TrafficMode::Go);
  AIVehicle* car = Car(lane[1]);
  Frames(30);  // settled on its springs, still standing: nothing drives it yet
  GameObject* box = GameObject::Create("Crate");
  box->transform()->SetPosition(Vector3(0, 0.8f, Front(car) + 2.5f));
  box->AddComponent<BoxCollider>(Vector3(6, 1.6f, 1));

  constexpr float kDt = 1.0f / 60;
  float t = 0, backingFrom = -1, backingTo = -1, clearedAt = -1, resumedAt = -1;
  const float start = Z(car);
  const Rigidbody* body = car->GetComponent<Rigidbody>();
  for (int f = 0; f < 12 * 60 && resumedAt < 0; ++f) {
    Frames(1);
    t += kDt;
    const float v = body->velocity().z;  // m/s along the lane
    if (v < -0.3f) {
      if (backingFrom < 0) backingFrom = t;
      backingTo = t;
    }
    // Once it has stood for half a second after backing, the way is cleared.
    if (box && backingTo > 0 && t - backingTo > 0.5f) {
      engine.Destroy(box);
      box = nullptr;
      clearedAt = t;
    }
    if (clearedAt > 0 && car->AIAccel > 0) resumedAt = t;
  }
  EXPECT_EQ(car->honks, 1) << "one honk for the whole stand";
  ASSERT_GT(backingFrom, 0) << "it backs up";
  EXPECT_GE(backingFrom, 0.5f) << "after standing at least 0.5 s";
  EXPECT_LE(backingFrom, 1.2f) << "and at most 1 s (and a moment to get rolling)";
  EXPECT_LE(backingTo - backingFrom, 3.4f) << "backing up for at most 3 s (and a moment to stop)";
  EXPECT_GT(backingTo - backingFrom, 1.0f) << "a real back-up while the box is there";
  ASSERT_GT(resumedAt, 0) << "it drives on";
  EXPECT_NEAR(resumedAt - clearedAt, 1.0f, 3 * kDt) << "1 s after the way is clear";
  Frames(3 * 60);
  EXPECT_GT(Z(car), start + 5) << "on along its lane";
  EXPECT_EQ(car->honks, 1);
}

// A chase car's target is the hero, wherever he goes, not the lane.
TEST_F(TrafficDrivingTest, AChaseCarRunsTheHeroDown) {
  GameObject* hero = GameObject::Create("Hero");
  hero->transform()->SetPosition(Vector3(0, 1, 70));
  GameObject* car = BuildChaseCar(0, lane[0]->transform()->position(), Quaternion(1, 0, 0, 0), nullptr);
  auto* ai = car->GetComponent<AIVehicle>();
  ai->currentNode = lane[0];
  ai->nextNode = hero;
  car->SetActive(true);
  const auto distance = [&] {
    const Vector3 d = hero->transform()->position() - car->transform()->position();
    return std::hypot(d.x, d.z);
  };
  const auto closest = [&](int frames) {
    float nearest = distance();
    for (int f = 0; f < frames; ++f) {
      Frames(1);
      nearest = std::min(nearest, distance());
    }
    return nearest;
  };
  EXPECT_LT(closest(12 * 60), 6) << "caught up with him";
  // He runs off across the street: it turns after him.
  hero->transform()->SetPosition(Vector3(60, 1, 40));
  EXPECT_LT(closest(15 * 60), 6) << "after him";
  EXPECT_EQ(ai->nextNode.Get(), hero);
}

}  // namespace
}  // namespace tc::test
