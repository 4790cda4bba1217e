// The cars already driving the city's lanes at the start, in the real game-play scene: each is set down on
// its lane facing along it, and the traffic controller drives it on; the police cars carry a policeman.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "game/npc/AIVehicle.h"
#include "game/npc/AutoRunCar.h"
#include "game/npc/Node.h"
#include "game/npc/PoliceManHandlerInCar.h"
#include "tests/content/scenes/GamePlaySceneTest.h"

namespace tc::test {
namespace {

using AutoRunCarSceneTest = GamePlaySceneTest;

TEST_F(AutoRunCarSceneTest, EachStartsOnItsLaneFacingAlongItAndDrivesOn) {
  LoadGamePlay();  // half a second in: set down, not yet far
  const std::vector<AutoRunCar*> cars = Engine::Current().FindObjectsOfType<AutoRunCar>();
  ASSERT_GE(cars.size(), 4u);
  std::vector<Vector3> starts;
  int police = 0;
  for (AutoRunCar* run : cars) {
    GameObject* car = run->gameObject();
    SCOPED_TRACE(car->name());
    const Node* node = run->CurrentNode.Get();
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->nextNode);
    const Vector3 a = node->transform()->position();
    Vector3 along = node->nextNode->transform()->position() - a;
    along.y = 0;
    along = glm::normalize(along);
    const Vector3 at = car->transform()->position();
    Vector3 forward = car->transform()->forward();
    forward.y = 0;
    EXPECT_GT(glm::dot(glm::normalize(forward), along), 0.97f) << "facing the lane's own way";
    const Vector3 off = at - a;
    const float sideways = std::abs(glm::dot(off, Vector3(along.z, 0, -along.x)));
    EXPECT_LE(sideways, node->widthDistance + 0.3f) << "within its lane";
    EXPECT_LT(std::abs(glm::dot(off, along)), 3.0f) << "at its way point";
    EXPECT_NEAR(at.y, a.y, 0.7f) << "on the road";
    EXPECT_EQ(car->GetComponent<AIVehicle>()->vehicleStatus, VehicleStatus::AI);
    police += car->GetComponentInChildren<PoliceManHandlerInCar>() != nullptr ? 1 : 0;
    starts.push_back(at);
  }
  EXPECT_GE(police, 1) << "police cars carry a policeman";
  Frames(300);
  int moved = 0;
  for (size_t i = 0; i < cars.size(); ++i) {
    moved += glm::length(cars[i]->transform()->position() - starts[i]) > 10 ? 1 : 0;
  }
  EXPECT_GE(moved, static_cast<int>(cars.size()) - 1) << "the traffic controller drives them on";
}

}  // namespace
}  // namespace tc::test
