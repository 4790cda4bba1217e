#include <gtest/gtest.h>

#include <array>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/core/GameControl.h"
#include "game/npc/AIVehicle.h"
#include "game/vehicles/BikeControl.h"
#include "game/vehicles/Skidmarks.h"
#include "game/vehicles/WheelSkidmarks.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

// A one-wheeled sled sliding sideways over the road at a set speed: its tyre has no grip, so the contact
// patch slides exactly as fast as the body moves.
class WheelSkidmarksTest : public EngineTest {
 protected:
  static constexpr float kStep = 0.02f;  // s

  WheelSkidmarksTest() {
    PhysicsWorld::Get();
    GameObject* road = GameObject::Create("Road");
    road->transform()->SetPosition(Vector3(0, -0.5f, 0));
    road->AddComponent<BoxCollider>(Vector3(500, 1, 500));
    marks = Skidmarks::Create(nullptr);
    GameObject::Create("GameControl")->AddComponent<GameControl>()->skidmark = marks;
  }
  // The sled under status, sliding along +x (its sideways) at slide m/s.
  GameObject* Sled(VehicleStatus status, float slide, bool bike = false, Transform* group = nullptr) {
    GameObject* root = GameObject::Create("Sled", group);
    root->transform()->SetPosition(Vector3(0, 0.6f, 0));
    auto* body = root->AddComponent<Rigidbody>();
    body->SetMass(100);
    body->SetFreezeRotation(true);
    root->AddComponent<AIVehicle>()->vehicleStatus = status;
    if (bike) root->AddComponent<BikeControl>()->SetEnabled(false);
    GameObject* wheelObject = GameObject::Create("Wheel", root->transform());
    auto* wheel = wheelObject->AddComponent<WheelCollider>();
    wheel->radius = 0.3f;
    wheel->suspensionDistance = 0.4f;
    wheel->suspensionSpring = {20000, 2000, 0.5f};
    wheel->forwardFriction.stiffness = 0;
    wheel->sidewaysFriction.stiffness = 0;
    emitter = wheelObject->AddComponent<WheelSkidmarks>();
    Frames(25, kStep);  // settle on the spring
    Slide(root, slide);
    return root;
  }
  // The emitter reads the contact of the step before, so the new slide shows from the step after.
  void Slide(GameObject* sled, float slide) {
    sled->GetComponent<Rigidbody>()->SetVelocity(Vector3(slide, 0, 0));
    Frames(1, kStep);
  }
  int Sections(int steps) {
    const int before = marks->numMarks;
    Frames(steps, kStep);
    return marks->numMarks - before;
  }
  Skidmarks* marks = nullptr;
  WheelSkidmarks* emitter = nullptr;
};

// The city's parked cars start while the HUD's controls, which hold the scene's renderer, are still off.
TEST_F(WheelSkidmarksTest, AWheelThatStartedBeforeTheRendererWasHandedOutStillLeavesMarks) {
  GameControl::manager->skidmark = nullptr;
  GameObject* sled = Sled(VehicleStatus::Player, 0);
  GameControl::manager->skidmark = marks;
  Slide(sled, 3);
  EXPECT_GT(Sections(10), 0);
}

TEST_F(WheelSkidmarksTest, OnlyTheHerosVehicleLeavesMarks) {
  struct Case {
    VehicleStatus status;
    bool marks;
  };
  const std::array<Case, 4> cases = {{{VehicleStatus::Player, true},
                                      {VehicleStatus::AI, false},
                                      {VehicleStatus::ChasePlayer, false},
                                      {VehicleStatus::EmptyOn, false}}};
  // Placed vehicles stand under the city's groups: the vehicle is the wheel's owner, not the group.
  Transform* group = GameObject::Create("ParkedCars")->transform();
  for (Transform* parent : {static_cast<Transform*>(nullptr), group}) {
    for (const Case& c : cases) {
      GameObject* sled = Sled(c.status, 3, false, parent);
      EXPECT_EQ(Sections(10) > 0, c.marks)
          << "status " << static_cast<int>(c.status) << (parent ? " in a group" : "");
      Destroy(sled);
      Frames(1, kStep);
    }
  }
}

TEST_F(WheelSkidmarksTest, ASlideLaysOneLinkedStripAsDarkAsHalfItsSlip) {
  Sled(VehicleStatus::Player, 1);
  EXPECT_EQ(Sections(10), 10) << "one section a step";
  EXPECT_EQ(emitter->skidWidth, WheelSkidmarks::kCarWidth);
  const Skidmarks::markSection& newest = marks->Section(marks->numMarks - 1);
  EXPECT_EQ(newest.lastIndex, marks->numMarks - 2) << "linked to the wheel's previous section";
  EXPECT_NEAR(newest.intensity, 0.5f, 0.02f) << "1 m/s of slide";
  EXPECT_NEAR(newest.pos.y, marks->groundOffset, 0.01f) << "on the road, just above it";
  Frames(1, kStep);  // the frame's rebuild
  const auto& v = marks->mesh->vertices();
  ASSERT_FALSE(v.empty());
  EXPECT_NEAR(glm::length(v[v.size() - 1] - v[v.size() - 2]), 0.25f, 1e-4f);
}

TEST_F(WheelSkidmarksTest, SlideThresholdAndFullDarkness) {
  struct Case {
    float slide;  // m/s
    bool marks;
    float intensity;
  };
  const std::array<Case, 4> cases = {{{0.09f, false, 0}, {0.3f, true, 0.15f}, {2, true, 1}, {5, true, 1}}};
  for (const Case& c : cases) {
    GameObject* sled = Sled(VehicleStatus::Player, c.slide);
    const int added = Sections(5);
    EXPECT_EQ(added > 0, c.marks) << c.slide << " m/s";
    if (added > 0) {
      EXPECT_NEAR(marks->Section(marks->numMarks - 1).intensity, c.intensity, 0.02f) << c.slide;
    }
    Destroy(sled);
    Frames(1, kStep);
  }
}

TEST_F(WheelSkidmarksTest, ABikesMarksAreNarrowerAndAStopEndsTheStrip) {
  GameObject* sled = Sled(VehicleStatus::Player, 2, true);
  Sections(3);
  EXPECT_EQ(emitter->skidWidth, WheelSkidmarks::kBikeWidth);
  EXPECT_NE(emitter->lastSkidmark, -1);
  Slide(sled, 0);
  EXPECT_EQ(Sections(3), 0);
  EXPECT_EQ(emitter->lastSkidmark, -1) << "the next slide starts a new strip";
  const int restart = marks->numMarks;
  Slide(sled, 2);
  Sections(2);
  EXPECT_EQ(marks->Section(restart).lastIndex, -1);
  EXPECT_EQ(marks->Section(restart + 1).lastIndex, restart);
}

}  // namespace
}  // namespace tc::test
