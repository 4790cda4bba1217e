// The hero's rope in the real city, headless, through the keys a player presses: throws at walls and at the
// sky, the flight along the rope and its speed bands, hanging, climbing and climbing over the roof, the
// approach to a wall whichever way it faces, and pulls of people and vehicles.
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/missions/GameController.h"
#include "game/npc/StatusInGame.h"
#include "game/player/ThirdPersonUserControl.h"
#include "tests/content/scenes/RopeScenarioFixture.h"

namespace tc::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;  // s, the fixture's frame

class RopeScenarioTest : public RopeScenarioFixture {
 protected:
  bool Walking() const { return hero->GetComponent<ThirdPersonUserControl>()->enabled(); }
  bool Gravity() const { return hero->GetComponent<Rigidbody>()->useGravity(); }
  // m from the wall's plane, out along its normal.
  float OffWall(const WallSpot& spot) const { return glm::dot(HeroPosition() - spot.wallPoint, spot.normal); }
  // A point on the wall a few metres up, below the parapet.
  static Vector3 UpTheWall(const WallSpot& spot, float up = 3) {
    return spot.wallPoint + Vector3(0, std::min(up, spot.top - spot.wallPoint.y - 1.5f), 0);
  }
  // Throws at the point and runs until he hangs on the wall (false if he never gets there).
  bool ZipTo(const Vector3& point) {
    AimAt(point);
    Press("E");
    return RunUntil([&] { return rope->isOnWall; }, 400) < 400;
  }
  void Land() {
    Press("J");
    Frames(90);  // down on the street
  }

  // A pull target: a box on a body, on the given layer, with its health record.
  GameObject* Target(const char* name, const Vector3& at, int layer, Vector3 size) {
    GameObject* t = GameObject::Create(name);
    t->SetLayer(layer);
    t->transform()->SetPosition(at);
    t->AddComponent<BoxCollider>(size)->SetCenter(Vector3(0, size.y * 0.5f, 0));
    auto* body = t->AddComponent<Rigidbody>();
    body->SetMass(layer == kLayerVehicles ? 1200.0f : 70.0f);
    body->SetFreezeRotation(true);
    t->AddComponent<StatusInGame>();
    return t;
  }
  Vector3 Centre(const GameObject* t) const {
    return t->transform()->position() + Vector3(0, t->GetComponent<BoxCollider>()->size().y * 0.5f, 0);
  }
};

TEST_F(RopeScenarioTest, TheRopeThrownAtTheSkyDoesNothing) {
  // Turn until the screen centre, 40 degrees up, sees nothing the rope can catch.
  bool sky = false;
  for (float yaw = 0; yaw < 360 && !sky; yaw += 15) {
    Aim(yaw, 40);
    Frames(10);
    sky = !Physics::Raycast(camera->transform()->position(), camera->transform()->forward(),
                            Physics::kInfinity, rope->layer);
  }
  ASSERT_TRUE(sky);
  const Vector3 before = HeroPosition();
  Press("E");
  Frames(60);
  EXPECT_FALSE(rope->ableToThrow);
  EXPECT_FALSE(rope->isRopeThrow);
  EXPECT_FALSE(rope->isFly);
  EXPECT_LT(glm::length(HeroPosition() - before), 0.05f);
  EXPECT_TRUE(Walking());
}

TEST_F(RopeScenarioTest, AThrowAtAWallZipsToItHangsClimbsAndClimbsOverTheRoof) {
  const std::optional<WallSpot> spot = FindWall(Vector3(1, 0, 0), 10);
  ASSERT_TRUE(spot);
  StandFacing(*spot, 0);
  ASSERT_TRUE(ZipTo(UpTheWall(*spot)));
  EXPECT_LT(OffWall(*spot), 0.8f) << "at the wall";
  EXPECT_GT(HeroPosition().y, spot->stand.y + 1.5f) << "up the wall, off the street";
  EXPECT_FALSE(Walking());
  EXPECT_FALSE(Gravity());

  // He hangs there.
  Frames(60);
  const Vector3 hang = HeroPosition();
  Frames(60);
  EXPECT_LT(glm::length(HeroPosition() - hang), 0.05f);

  // The stick forward climbs at 2.8 m/s, and he climbs over the top onto the roof.
  Play("0 key down W\n");
  Frames(30);
  EXPECT_NEAR(HeroPosition().y - hang.y, 2.8f * 0.5f, 0.1f);
  ASSERT_LT(RunUntil([&] { return !rope->isOnWall; }, 60 * 15), 60 * 15);
  Frames(90);
  Play("0 key up W\n");
  Frames(60);
  EXPECT_TRUE(Walking());
  EXPECT_TRUE(Gravity());
  EXPECT_LT(OffWall(*spot), -0.5f) << "behind the wall's face: over the roof";
  EXPECT_NEAR(HeroPosition().y, spot->top + 0.3f, 0.4f) << "standing on the roof";
}

TEST_F(RopeScenarioTest, TheSameWallTwiceInARowDoesNothingAnotherWallThenBackWorks) {
  const std::optional<WallSpot> a = FindWall(Vector3(1, 0, 0), 10);
  const std::optional<WallSpot> b = FindWall(Vector3(0, 0, 1), 10);
  ASSERT_TRUE(a && b);
  ASSERT_NE(a->building, b->building);
  StandFacing(*a, 0);
  ASSERT_TRUE(ZipTo(UpTheWall(*a)));
  Land();

  StandFacing(*a, 0);
  AimAt(UpTheWall(*a));
  ASSERT_TRUE(rope->ableToThrow);
  Press("E");
  Frames(60);
  EXPECT_FALSE(rope->isRopeThrow) << "the same wall again";
  EXPECT_FALSE(rope->isOnWall);

  StandFacing(*b, 0);
  EXPECT_TRUE(ZipTo(UpTheWall(*b))) << "another wall";
  Land();
  StandFacing(*a, 0);
  EXPECT_TRUE(ZipTo(UpTheWall(*a))) << "and back to the first";
}

// From 100 m out the flight closes 0.4 of the distance per second down to 50 m, then flies at the rope's
// speed, and arrives within half a metre. The last metres are not timed: there his body brushes the wall.
TEST_F(RopeScenarioTest, RopeFlightFrom100MetresClosesAShareThenFliesAtTheRopeSpeed) {
  const std::optional<WallSpot> spot = FindWall(Vector3(1, 0, 0), 10);
  ASSERT_TRUE(spot);
  StandFacing(*spot, 0);
  AimAt(UpTheWall(*spot));
  Press("E");
  ASSERT_LT(RunUntil([&] { return rope->isFly; }, 60), 60);
  // Out over the street and high above it, with nothing between him and the wall.
  const Vector3 from = rope->hitPoint + glm::normalize(spot->normal * 0.35f + Vector3(0, 1, 0)) * 100.0f;
  RaycastHit clear;
  ASSERT_TRUE(Physics::Raycast(from, rope->hitPoint - from, clear, 101, rope->layer));
  ASSERT_NEAR(clear.distance, 100, 0.1f);
  hero->transform()->SetPosition(from);

  std::vector<float> d;
  for (int i = 0; i < 600 && !rope->isOnWall; ++i) {
    Frames(1);
    d.push_back(rope->distance);
  }
  ASSERT_TRUE(rope->isOnWall);
  constexpr float kTouch = 3;  // m
  int far = 0, mid = 0;
  for (size_t i = 0; i + 1 < d.size(); ++i) {
    if (d[i] > 50) {
      ++far;
      EXPECT_NEAR(d[i + 1] / d[i], 1 - kDt * 0.4f, 1e-3f) << "far, at " << d[i];
    } else if (d[i] > kTouch) {
      ++mid;
      EXPECT_NEAR(d[i] - d[i + 1], kDt * rope->deltaTimeMultiplier, 0.02f) << "mid, at " << d[i];
    }
  }
  EXPECT_NEAR(far, 104, 2) << "ln 2 / 0.4 s from 100 to 50 m";
  EXPECT_NEAR(mid, (50 - kTouch) / (kDt * rope->deltaTimeMultiplier), 3);
  EXPECT_LE(glm::length(HeroPosition() - rope->hitPoint), 0.5f);
}

// On a wall facing +x the approach closes the gap along x, the wall's normal, and the turn that squares
// him to the wall keeps his rotation a rotation.
TEST_F(RopeScenarioTest, OnAWallFacingPlusXTheApproachMovesHimTowardTheWall) {
  const std::optional<WallSpot> spot = FindWall(Vector3(1, 0, 0), 10);
  ASSERT_TRUE(spot);
  StandFacing(*spot, 0);
  ASSERT_TRUE(ZipTo(UpTheWall(*spot)));
  Frames(40);
  hero->transform()->SetPosition(HeroPosition() + spot->normal * 1.5f);
  const float start = OffWall(*spot);
  ASSERT_GT(start, 1.5f);
  Play("0 key down W\n0 key down D\n0.5 key up W\n0.5 key up D\n");
  Frames(40);
  EXPECT_LT(OffWall(*spot), start - 1.0f);
  EXPECT_TRUE(rope->isOnWall);
  EXPECT_NEAR(glm::length(hero->transform()->rotation()), 1, 1e-4f);
}

TEST_F(RopeScenarioTest, APulledHumanDiesAtTwoSecondsAndFliesTowardTheHeroAndTheNextPullWaitsASecond) {
  const std::optional<WallSpot> spot = FindWall(Vector3(1, 0, 0), 10);
  ASSERT_TRUE(spot);
  StandFacing(*spot, 0);
  const Vector3 ahead = spot->stand - spot->normal * 6.0f - Vector3(0, 1.0f, 0);
  const Vector3 side = glm::cross(spot->normal, Vector3(0, 1, 0));
  GameObject* first = Target("Pedestrian", ahead, kLayerHumans, Vector3(0.6f, 1.8f, 0.6f));
  GameObject* second = Target("Passer-by", ahead + side * 1.5f, kLayerHumans, Vector3(0.6f, 1.8f, 0.6f));
  auto hp = [](GameObject* t) { return t->GetComponent<StatusInGame>()->hp; };
  Frames(20);
  AimAt(Centre(first));
  const double thrown = Time::time();
  Press("E");
  Frames(1);
  ASSERT_TRUE(rope->isPullObject);
  EXPECT_EQ(rope->hittedObject.Get(), first);
  RunUntil([&] { return hp(first) == 0; }, 240);
  const double firstEnd = Time::time();
  EXPECT_NEAR(firstEnd - thrown, 2.0, 0.05) << "the rope reaches him at 0.7 s and pulls from 1.7 s to 2.0 s";
  EXPECT_TRUE(Walking()) << "he can walk while the rope pulls";
  const Vector3 v = first->GetComponent<Rigidbody>()->velocity();
  const Vector3 toHero = glm::normalize(HeroPosition() - first->transform()->position());
  EXPECT_GT(glm::length(v), 25.0f);
  EXPECT_GT(glm::dot(glm::normalize(v), toHero), 0.9f);

  // A second pull thrown within a second of the first one's end starts its clock only at that second.
  AimAt(Centre(second));
  ASSERT_LT(Time::time() - firstEnd, 1.0);
  Press("E");
  Frames(1);
  ASSERT_EQ(rope->hittedObject.Get(), second);
  RunUntil([&] { return hp(second) == 0; }, 300);
  EXPECT_NEAR(Time::time() - firstEnd, 1.0 + 2.0, 0.05);
}

TEST_F(RopeScenarioTest, APulledVehicleLosesItsWheelsForOneAndAHalfSecondsAndIsThrownTowardTheCamera) {
  const std::optional<WallSpot> spot = FindWall(Vector3(1, 0, 0), 10);
  ASSERT_TRUE(spot);
  StandFacing(*spot, 0);
  GameObject* car = Target("Car", spot->stand - spot->normal * 6.0f - Vector3(0, 1.0f, 0), kLayerVehicles,
                           Vector3(1.8f, 1.4f, 1.8f));
  std::vector<GameObject*> wheels;
  for (int i = 0; i < 4; ++i) {
    GameObject* w = GameObject::Create("Wheel", car->transform());
    w->transform()->SetLocalPosition(Vector3(i % 2 ? 0.8f : -0.8f, 0.4f, i < 2 ? 0.8f : -0.8f));
    w->AddComponent<WheelCollider>();
    wheels.push_back(w);
  }
  Frames(20);
  AimAt(Centre(car));
  Press("E");
  Frames(1);
  ASSERT_EQ(rope->hittedObject.Get(), car);
  ASSERT_LT(RunUntil([&] { return !wheels[0]->activeSelf(); }, 200), 200);
  for (GameObject* w : wheels) EXPECT_FALSE(w->activeSelf());
  const Vector3 v = car->GetComponent<Rigidbody>()->velocity();
  const Vector3 toCamera = glm::normalize(GameController::Instance->camera->transform()->position() -
                                          car->transform()->position());
  EXPECT_GT(glm::length(v), 40.0f);
  EXPECT_GT(glm::dot(glm::normalize(v), toCamera), 0.9f);
  Frames(85);
  EXPECT_FALSE(wheels[0]->activeSelf()) << "still off at 1.4 s";
  Frames(10);
  for (GameObject* w : wheels) EXPECT_TRUE(w->activeSelf()) << "back at 1.5 s";
  EXPECT_FALSE(rope->hittedObject);
}

}  // namespace
}  // namespace tc::test
