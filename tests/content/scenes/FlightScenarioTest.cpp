// The hero's free flight in the real city, headless, through the keys a player presses: climbing and
// descending with the stick, the ground probe that lands him, the city's flying walls that stop him until
// he lands, and the camera's flight framing that ends with the flight.
#include "content/prefabs/PlayerCameraRig.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/ThirdPersonUserControl.h"
#include "tests/content/scenes/RopeScenarioFixture.h"

namespace tc::test {
namespace {

class FlightScenarioTest : public RopeScenarioFixture {
 protected:
  bool Walking() const { return hero->GetComponent<ThirdPersonUserControl>()->enabled(); }
  bool Gravity() const { return hero->GetComponent<Rigidbody>()->useGravity(); }
  // m from the camera to the point it looks at over the hero.
  float CameraDistance() const {
    return glm::length(camera->transform()->position() - (HeroPosition() + camera->targetPos));
  }
};

TEST_F(FlightScenarioTest, TheStickClimbsAndDescendsTheGroundProbeLandsHimAndTheCameraFramingReturns) {
  // The start looks down a long, empty street.
  const Vector3 start = HeroPosition();
  Press("Q");
  Frames(2);
  ASSERT_TRUE(rope->isStartFly);
  EXPECT_TRUE(GlobalConstant::FlyingPos);
  EXPECT_FALSE(Walking());
  EXPECT_FALSE(Gravity());
  EXPECT_FLOAT_EQ(camera->cameraDistance, PlayerCameraRig::kFlyingDistance);

  Play("0 key down W\n2 key up W\n");
  Frames(121);
  const Vector3 climbed = HeroPosition() - start;
  EXPECT_NEAR(climbed.y, 2 * rope->speed / 2, 0.3f) << "up at speed / 2";
  EXPECT_NEAR(std::hypot(climbed.x, climbed.z), 2 * rope->speed * 3, 1.0f) << "ahead at 3 x speed";

  // Hovering, he stays where he is, framed from further back; the stick back brings him down until the
  // ground probe lands him.
  Frames(60);
  const Vector3 hover = HeroPosition();
  Frames(30);
  EXPECT_LT(glm::length(HeroPosition() - hover), 0.02f);
  EXPECT_NEAR(CameraDistance(), PlayerCameraRig::kFlyingDistance, 0.5f) << "the flight framing";
  Play("0 key down S\n");
  Frames(10);
  const float diving = HeroPosition().y;
  Frames(10);
  EXPECT_NEAR(HeroPosition().y - diving, -rope->speed * 10 / 60, 0.05f) << "down at speed";
  ASSERT_LT(RunUntil([&] { return !rope->isStartFly; }, 120), 120);
  Play("0 key up S\n");
  EXPECT_GT(HeroPosition().y, start.y + 1.0f) << "landed by the probe, 3.5 m up at most";
  EXPECT_LT(HeroPosition().y, start.y + 3.6f);
  EXPECT_TRUE(Walking());
  EXPECT_TRUE(Gravity());
  EXPECT_FALSE(GlobalConstant::FlyingPos);
  Frames(120);
  EXPECT_LT(HeroPosition().y, start.y + 0.1f) << "down on the street";
  EXPECT_FLOAT_EQ(camera->cameraDistance, PlayerCameraRig::kNormalDistance);
  EXPECT_NEAR(CameraDistance(), PlayerCameraRig::kNormalDistance, 0.5f) << "the normal framing again";
}

TEST_F(FlightScenarioTest, TheCitysFlyingWallStopsHimInTheAirUntilHeLands) {
  GameObject* west = GameObject::Find("FlyingStopper_2");
  ASSERT_NE(west, nullptr);
  const Bounds wall = west->GetComponent<BoxCollider>()->bounds();
  // Twenty metres up, eight in from the west wall, looking at it.
  hero->transform()->SetPosition(Vector3(wall.max().x + 8, 20, HeroPosition().z));
  Aim(270 - 10, 0);  // flight heads 10 degrees right of the camera
  Frames(5);
  Press("Q");
  Frames(2);
  ASSERT_TRUE(rope->isStartFly);
  Play("0 key down W\n");
  ASSERT_LT(RunUntil([&] { return rope->isTopLimitExceed; }, 120), 120);
  Frames(1);
  const Vector3 stopped = HeroPosition();
  Frames(60);
  EXPECT_LT(glm::length(HeroPosition() - stopped), 0.01f) << "frozen with the stick still forward";
  EXPECT_LT(stopped.x, wall.max().x + 1.0f);
  EXPECT_TRUE(rope->isStartFly);

  Play("0 key up W\n0 key down J\n0.05 key up J\n");
  Frames(2);
  EXPECT_FALSE(rope->isStartFly);
  EXPECT_FALSE(rope->isTopLimitExceed);
  EXPECT_TRUE(Gravity());
  Frames(30);
  EXPECT_LT(HeroPosition().y, stopped.y - 1) << "he falls once he has landed";
}

}  // namespace
}  // namespace tc::test
