/*
 * Rides the real bike through fixed physics steps and checks speed, attitude, tyre marks, crashes
 * and input against loose physical limits. The first fixture holds one bike on an endless-looking
 * road and feeds it through the static pedal values, which keep their last setting until something
 * changes them; a test therefore often runs on with the throttle its run-up left open. The second
 * fixture registers a small level with water ahead of the bike and counts how often that level is
 * built. Tilt is read from the physics body, while lean and wheelie are read from the visible
 * body, because the two move separately.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/SceneManager.h"
#include "game/npc/AIVehicle.h"
#include "game/vehicles/WheelSkidmarks.h"
#include "tests/content/vehicles/BikeRide.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

class BikeHandlingTest : public EngineTest {
 protected:
  static constexpr float kStep = BikeRide::kStep;

  // The ride member is built before this body runs, so these 25 steps, half a second, let the
  // finished bike settle on its wheels.
  BikeHandlingTest() { Steps(25); }
  void Steps(int n) { Frames(n, kStep); }
  // Full throttle until kmh, at most limit s; returns the time it took.
  float RunUpTo(float kmh, float limit = 30) {
    float t = 0;
    // The throttle is still open on return. A speed never reached shows up as a time of about
    // limit, not as a failure.
    ride.Hold(1);
    while (ride.Kmh() < kmh && t < limit) {
      Steps(1);
      t += kStep;
    }
    return t;
  }
  // seconds holding speed near kmh with a light throttle (a closed throttle is engine braking).
  void Cruise(float kmh, float seconds, float steering = 0) {
    for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
      ride.Hold(ride.Kmh() < kmh ? 1.0f : 0.02f, steering);
      Steps(1);
    }
  }

  BikeRide ride;
};

TEST_F(BikeHandlingTest, AcceleratesAndTopsOutLikeACityBikeWithoutPitchingOver) {
  const AudioSource* engineNote = ride.drive->bikeSounds.IdleEngine.Get();
  ASSERT_TRUE(engineNote->isPlaying()) << "the engine runs from the start";
  const float idlePitch = engineNote->pitch();
  const float toHundred = RunUpTo(100);
  EXPECT_GT(engineNote->pitch(), idlePitch + 0.2f) << "the note rises with the engine speed";
  float worstTilt = 0;
  // Full throttle is still held from the run-up, so these 25 s take the bike on to its top speed.
  for (int i = 0; i < static_cast<int>(25 / kStep); ++i) {
    Steps(1);
    worstTilt = std::max(worstTilt, ride.Tilt());
  }
  const float top = ride.Kmh();
  RecordProperty("zero_to_100_kmh_s", std::to_string(toHundred));
  RecordProperty("top_speed_kmh", std::to_string(top));
  EXPECT_GT(toHundred, 3) << "0 to 100 km/h";
  EXPECT_LT(toHundred, 10) << "0 to 100 km/h";
  EXPECT_GT(top, 110);
  EXPECT_LT(top, 200);
  EXPECT_LT(worstTilt, 5) << "no wheelie or stoppie on the physics body";
  EXPECT_LE(ride.drive->speed, ride.drive->bikeSetting.LimitForwardSpeed);

  // Braking hard from there stops it in a sensible distance, upright.
  const Vector3 from = ride.bike->transform()->position();
  ride.Hold(-1);
  // At most 30 s of braking; a bike that fails to stop ends the loop and is caught by the speed
  // check below.
  for (int i = 0; i < 1500 && ride.Kmh() > 1; ++i) Steps(1);
  const float distance = glm::length(ride.bike->transform()->position() - from);
  RecordProperty("braking_from_top_m", std::to_string(distance));
  EXPECT_LT(ride.Kmh(), 1);
  EXPECT_LT(distance, 250);
  EXPECT_LT(ride.Tilt(), 5);
}

TEST_F(BikeHandlingTest, StaysUpAndLeansIntoATurnAtSixty) {
  RunUpTo(60);
  const float heading = ride.Heading();
  float worstTilt = 0;
  float turned = 0;
  float last = heading;
  for (int i = 0; i < static_cast<int>(5 / kStep); ++i) {
    ride.Hold(ride.Kmh() < 60 ? 1.0f : 0.02f, 1);
    Steps(1);
    worstTilt = std::max(worstTilt, ride.Tilt());
    // Small signed steps are added up because a single start-to-end difference wraps: a right turn
    // of 270 degrees would read as -90 and fail.
    turned += Mathf::DeltaAngle(last, ride.Heading());
    last = ride.Heading();
  }
  RecordProperty("turn_at_60_degrees_in_5s", std::to_string(turned));
  EXPECT_GT(turned, 90) << "full right lock turns it right";
  EXPECT_LT(worstTilt, 5) << "the physics body stays upright";
  EXPECT_GT(ride.Kmh(), 40) << "the turn does not scrub it to a stop";
  // The right vector's height is 0 when upright and minus the sine of the lean to the right, so
  // -0.2 asks for about 12 degrees.
  EXPECT_LT(ride.MainBody()->right().y, -0.2f) << "the visible body leans into the turn, to the right";
  EXPECT_TRUE(ride.drive->wheels[0].collider->isGrounded());
  EXPECT_TRUE(ride.drive->wheels[1].collider->isGrounded());
  // Straight again, it comes back up.
  Cruise(60, 2);
  EXPECT_NEAR(ride.MainBody()->right().y, 0, 0.05f);
}

TEST_F(BikeHandlingTest, BoostLiftsTheNoseAndTheFrontWheelLeavesTheRoad) {
  RunUpTo(80);
  ride.Hold(1, 0, false, true);
  Steps(static_cast<int>(1.5f / kStep));
  // The forward vector has length 1, so its height is the sine of the pitch: 0.26 is about 15
  // degrees nose up.
  const float pitch = glm::degrees(std::asin(ride.MainBody()->forward().y));
  EXPECT_GT(pitch, 15) << "nose up";
  EXPECT_LE(pitch, ride.drive->bikeSetting.maxWheelie + 1);
  EXPECT_FALSE(ride.drive->wheels[0].skidmarks->enabled()) << "the lifted wheel counts as airborne";
  ride.Hold(1);
  Steps(static_cast<int>(1 / kStep));
  EXPECT_NEAR(glm::degrees(std::asin(ride.MainBody()->forward().y)), 0, 1) << "and back down after";
}

TEST_F(BikeHandlingTest, AHandBrakeSlideLeavesNarrowMarks) {
  RunUpTo(60);
  // Marks left during the run-up are already counted here, so only the difference belongs to the
  // slide.
  const int before = ride.marks->numMarks;
  ride.Hold(0.3f, 1, true);
  Steps(static_cast<int>(1.5f / kStep));
  EXPECT_GT(ride.marks->numMarks - before, 10);
  const Skidmarks::markSection& s = ride.marks->Section(ride.marks->numMarks - 1);
  ASSERT_NE(s.lastIndex, -1) << "still sliding";
  EXPECT_NEAR(glm::length(s.posl - s.posr), WheelSkidmarks::kBikeWidth, 1e-3f);
  EXPECT_LT(ride.Tilt(), 5);
}

TEST_F(BikeHandlingTest, RidingIntoACarCrashesOnlyAboveThirtySpeedUnits) {
  struct Case {
    float kmh;
    bool crashes;
  };
  // 30 speed units are 40 km/h.
  const std::array<Case, 2> cases = {{{25, false}, {60, true}}};
  float x = 0;
  for (const Case& c : cases) {
    // The pedals keep their values from the previous case, so they are let go before the bike is
    // put back and given 20 steps to settle.
    BikeRide::Release();
    ride.drive->Recover();
    ride.body->MovePosition(Vector3(x, 0.05f, 0));
    ride.body->SetVelocity(Vector3(0));
    Steps(20);
    RunUpTo(c.kmh);
    GameObject* car = GameObject::Create("Car");
    car->SetTag(kTagVehicle);
    // The offset is in world axes and relies on the bike riding along +z. The box is 1.5 m deep,
    // so its near face is 5.25 m ahead of the bike's origin.
    car->transform()->SetPosition(ride.bike->transform()->position() + Vector3(0, 0.8f, 6));
    car->AddComponent<BoxCollider>(Vector3(3, 1.6f, 1.5f));
    car->AddComponent<AIVehicle>()->vehicleStatus = VehicleStatus::EmptyOff;
    const int crashes = ride.drive->crashCount;
    // Even at 25 km/h, about 7 m/s, 1.5 s covers some 10 m, enough to reach the car. The count
    // must then rise by exactly one, however long the contact lasts.
    Cruise(c.kmh, 1.5f);
    EXPECT_EQ(ride.drive->crashCount - crashes, c.crashes ? 1 : 0) << c.kmh << " km/h";
    EXPECT_EQ(ride.drive->crashed(), c.crashes) << c.kmh << " km/h";
    Destroy(car);
    x += 50;
  }
}

TEST_F(BikeHandlingTest, TheKeyboardRidesItInTheSimpleMode) {
  // The fixture starts in touch mode, so the mode is changed before any key goes down.
  ride.control->controlMode = ControlMode::simple;
  Input& keys = InputSystem::Get().input();
  keys.OnKey(KeyCode::W, true);
  Steps(static_cast<int>(3 / kStep));
  EXPECT_GT(ride.Kmh(), 30) << "W opens the throttle";
  const float heading = ride.Heading();
  keys.OnKey(KeyCode::D, true);
  Steps(static_cast<int>(1 / kStep));
  EXPECT_GT(Mathf::DeltaAngle(heading, ride.Heading()), 15) << "D steers right";
  keys.OnKey(KeyCode::D, false);
  // Crashed, the keys no longer steer it.
  ride.drive->Crash();
  // W is still down and D is up, so A is the only steering key; the steer value must be exactly 0,
  // not merely small.
  keys.OnKey(KeyCode::A, true);
  Steps(2);
  EXPECT_EQ(ride.drive->steer, 0);
  keys.OnKey(KeyCode::A, false);
  keys.OnKey(KeyCode::W, false);
}

TEST_F(BikeHandlingTest, ASwitchedOffTemplateSpawnsBikesThatRide) {
  GameObject* bikeTemplate =
      BuildBike("street", nullptr, {.status = VehicleStatus::AI, .rider = true, .active = false});
  Steps(5);
  // Passing true includes switched-off children. Without it the list would be empty for any
  // inactive template and prove nothing.
  EXPECT_TRUE(bikeTemplate->GetComponentsInChildren<WheelCollider>(true).empty())
      << "a template builds no wheels";
  GameObject* copy = Instantiate(bikeTemplate, Vector3(40, 0, 0), Quaternion(1, 0, 0, 0));
  copy->SetActive(true);
  // The copy is driven through its own AIVehicle, not through the on-screen pedals that feed the
  // hero's bike.
  copy->GetComponent<AIVehicle>()->AIAccel = 1;
  Steps(static_cast<int>(3 / kStep));
  EXPECT_EQ(copy->GetComponentsInChildren<WheelCollider>().size(), 2u);
  EXPECT_GT(copy->GetComponent<AIVehicle>()->vehicleSpeed, 30) << "its own drive train rides it";
  EXPECT_LT(glm::length(bikeTemplate->transform()->position()), 0.01f) << "the template stays put";
}

// A level with a bike riding into the harbour: the level's builds are counted, so a restart shows.
class BikeHarbourTest : public EngineTest {
 protected:
  static constexpr float kStep = BikeRide::kStep;

  void Ride(VehicleStatus status) {
    // The level is built again on a restart, after Ride has returned, so status is captured by
    // value; a reference to it would dangle.
    engine.RegisterScene("Harbour", [this, status](Scene&) {
      ++builds;
      PhysicsWorld::Get();
      GameObject* road = GameObject::Create("Road");
      road->transform()->SetPosition(Vector3(0, -0.5f, 0));
      road->AddComponent<BoxCollider>(Vector3(200, 1, 200));
      GameObject* water = GameObject::Create("Harbour");
      water->SetTag(kTagHarbourWater);
      // The box is 2 m deep and starts 14 m ahead of the bike, which reaches it by riding straight
      // on.
      water->transform()->SetPosition(Vector3(0, 0.5f, 15));
      water->AddComponent<BoxCollider>(Vector3(6, 1, 2));
      GameObject::Create("GameControl")->AddComponent<GameControl>();
      bike = BuildBike("street", nullptr, {.status = status});
      // Throttle is given here for a traffic bike and by Hold below for the hero's, so the same
      // level serves both.
      bike->GetComponent<AIVehicle>()->AIAccel = 1;
    });
    ASSERT_TRUE(SceneManager::LoadScene("Harbour"));
    Frames(1, kStep);
    // After the level's GameControl woke: it starts in the session's control mode.
    GameControl::manager->controlMode = ControlMode::touch;
    BikeRide::Hold(1);
  }
  void TearDown() override { BikeRide::Release(); }

  int builds = 0;
  // Turns false once the bike is removed, which the tests check; a raw pointer could not be asked.
  Ref<GameObject> bike;
};

TEST_F(BikeHarbourTest, TheHerosBikeInTheWaterRestartsTheLevel) {
  Ride(VehicleStatus::Player);
  // Stops as soon as the second build is seen, so a further ride into the water cannot raise the
  // count past 2.
  for (int i = 0; i < static_cast<int>(4 / kStep) && builds < 2; ++i) Frames(1, kStep);
  EXPECT_EQ(builds, 2) << "the level was loaded again";
}

TEST_F(BikeHarbourTest, AnyOtherBikeIsLostThereAndTheLevelGoesOn) {
  Ride(VehicleStatus::AI);
  // The bike must still exist after 3.5 s and be gone by 6.5 s, so its removal has to come with a
  // delay.
  Frames(static_cast<int>(3.5f / kStep), kStep);
  EXPECT_TRUE(bike) << "still there a moment after it hit the water";
  Frames(static_cast<int>(3 / kStep), kStep);
  EXPECT_FALSE(bike) << "removed";
  EXPECT_EQ(builds, 1) << "no restart";
}

}  // namespace
}  // namespace tc::test
