#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "game/npc/AIVehicle.h"
#include "game/npc/StatusInGame.h"
#include "game/vehicles/BikeControl.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

// A bare bike on a flat road: a 200 kg body, the visible body, two wheels on their axles and a brake light,
// ridden by the traffic fields (the player's input is read the same way once gathered).
class BikeControlTest : public EngineTest {
 protected:
  static constexpr float kStep = 0.02f;  // s, one physics step a frame

  BikeControlTest() {
    PhysicsWorld::Get();
    GameObject* road = GameObject::Create("Road");
    road->transform()->SetPosition(Vector3(0, -0.5f, 0));
    road->AddComponent<BoxCollider>(Vector3(1000, 1, 1000));

    bike = GameObject::Create("Bike");
    body = bike->AddComponent<Rigidbody>();
    body->SetMass(200);
    GameObject* hull = GameObject::Create("Hull", bike->transform());
    hull->transform()->SetLocalPosition(Vector3(0, 0.72f, 0));
    hull->AddComponent<BoxCollider>(Vector3(0.4f, 0.5f, 1.5f));
    GameObject* mainBody = GameObject::Create("MainBody", bike->transform());
    ai = bike->AddComponent<AIVehicle>();
    ai->vehicleStatus = VehicleStatus::AI;
    ai->isBike = true;
    ai->status = bike->AddComponent<StatusInGame>();
    drive = bike->AddComponent<BikeControl>();
    drive->bikeSetting.MainBody = mainBody->transform();
    drive->bikeSetting.stiffness = 2;
    drive->bikeWheels.setting.Weight = 15;
    for (const float z : {0.7f, -0.7f}) {
      GameObject* axle = GameObject::Create(z > 0 ? "AxleFront" : "AxleBack", mainBody->transform());
      axle->transform()->SetLocalPosition(Vector3(0, 0.37f, z));
      GameObject* wheel = GameObject::Create(z > 0 ? "WheelFront" : "WheelBack", axle->transform());
      (z > 0 ? drive->bikeWheels.wheels.wheelFront : drive->bikeWheels.wheels.wheelBack) = wheel->transform();
      (z > 0 ? drive->bikeWheels.wheels.AxleFront : drive->bikeWheels.wheels.AxleBack) = axle->transform();
    }
    light = GameObject::Create("BrakeLight", mainBody->transform())->AddComponent<Light>();
    light->intensity = 0;
    drive->bikeLights.brakeLights.push_back(light);
    Frames(50, kStep);  // settle on the springs
  }
  // Moving along its forward axis at speedUnits (m/s x 2.7).
  void Roll(float speedUnits) {
    body->SetVelocity(bike->transform()->forward() * (speedUnits / BikeControl::kSpeedUnitsPerMetre));
  }
  void Pedals(float accel, bool handBrake = false) {
    ai->AIAccel = accel;
    ai->AIBrake = handBrake;
  }
  float Roll() const { return Quat::EulerAngles(bike->transform()->rotation()).z; }
  WheelCollider* Front() const { return drive->wheels[0].collider.Get(); }
  WheelCollider* Back() const { return drive->wheels[1].collider.Get(); }

  GameObject* bike = nullptr;
  Rigidbody* body = nullptr;
  AIVehicle* ai = nullptr;
  BikeControl* drive = nullptr;
  Light* light = nullptr;
};

TEST_F(BikeControlTest, TheBodyIsHeldUprightOrUpsideDownNeverOnItsSide) {
  struct Case {
    float roll;  // degrees, set by a knock
    float held;  // degrees, a frame later
  };
  const std::array<Case, 6> cases = {{{20, 0}, {-35, 0}, {85, 0}, {95, 180}, {200, 180}, {265, 180}}};
  for (const Case& c : cases) {
    bike->transform()->SetRotation(Quat::Euler(0, 30, c.roll));
    Frames(2, kStep);
    EXPECT_NEAR(std::fabs(Mathf::DeltaAngle(Roll(), c.held)), 0, 0.5f) << "knocked to " << c.roll;
    EXPECT_NEAR(Quat::EulerAngles(bike->transform()->rotation()).y, 30, 1) << "the heading is kept";
  }
}

TEST_F(BikeControlTest, ABikeTurnedByItsTransformKeepsTheNewHeading) {
  // As a respawn or a placement does, while the upright hold runs every frame.
  Pedals(0.5f);
  Frames(20, kStep);
  bike->transform()->SetRotation(Quat::Euler(0, 90, 0));
  Frames(2, kStep);
  EXPECT_NEAR(Quat::EulerAngles(bike->transform()->rotation()).y, 90, 1);
  EXPECT_NEAR(std::fabs(Mathf::DeltaAngle(Roll(), 0)), 0, 1) << "and still upright";
}

TEST_F(BikeControlTest, PullingBackInFirstSelectsReverseOnlyBelowOneSpeedUnit) {
  struct Case {
    float speed;  // speed units
    int gear;     // after one step with the pedal back
  };
  // A car would already drop to reverse at 4.
  const std::array<Case, 4> cases = {{{0, 0}, {0.8f, 0}, {1.5f, 1}, {4, 1}}};
  for (const Case& c : cases) {
    drive->currentGear = 1;
    drive->shiftDelay = 0;
    Pedals(-1);
    Roll(c.speed);
    Frames(1, kStep);
    EXPECT_EQ(drive->currentGear, c.gear) << c.speed << " speed units";
  }
}

TEST_F(BikeControlTest, InNeutralTheEngineRevsWithTheThrottleTwiceAsHardAsOnTheHandBrake) {
  // Standing still, so the back wheel turns at nothing and only the throttle feeds the engine.
  drive->bikeSetting.automaticGear = false;
  struct Case {
    bool neutral, handBrake;
    int gear;
    float feed;  // RPM the back wheel feeds in at half throttle
  };
  const float idle = drive->bikeSetting.idleRPM;
  const std::array<Case, 2> cases = {{{true, false, 0, 2 * idle * 0.5f}, {false, true, 1, idle * 0.5f}}};
  for (const Case& c : cases) {
    drive->NeutralGear = c.neutral;
    drive->currentGear = c.gear;
    drive->motorRPM = 0;
    Pedals(0.5f, c.handBrake);
    Frames(1, kStep);
    const float ratio = std::fabs(drive->bikeSetting.gears[static_cast<size_t>(c.gear)]);
    EXPECT_NEAR(drive->motorRPM, 0.05f * c.feed * ratio, 1)
        << (c.neutral ? "neutral" : "hand-brake in first");
  }
}

TEST_F(BikeControlTest, TheNoseLiftsOnBoostSlowerWhenFasterCappedAndSinksAfter) {
  drive->bikeSetting.automaticGear = false;
  drive->currentGear = 3;
  drive->shift = true;  // the traffic fields carry no boost: it stays as set
  auto rise = [&](float speed) {
    drive->Wheelie = 0;
    drive->powerShift = 100;
    drive->shifmotor = true;
    for (int i = 0; i < 25; ++i) {
      Roll(speed);
      Frames(1, kStep);
    }
    return drive->Wheelie;
  };
  const float at60 = rise(60);
  const float at120 = rise(120);
  EXPECT_NEAR(at60, 30.0f * 0.5f * 50 / 60, 2.5f) << "30 degrees/s at 50 speed units";
  EXPECT_NEAR(at120 / at60, 0.5f, 0.08f) << "twice as fast, half the rate";
  EXPECT_EQ(rise(40), 0) << "no boost at 50 speed units or less";
  for (int i = 0; i < 150; ++i) {
    Roll(60);
    Frames(1, kStep);
    ASSERT_LE(drive->Wheelie, drive->bikeSetting.maxWheelie);
  }
  EXPECT_EQ(drive->Wheelie, drive->bikeSetting.maxWheelie);
  drive->shift = false;
  Roll(60);
  Frames(10, kStep);
  EXPECT_NEAR(drive->Wheelie, 40 - 78 * 10 * kStep, 2) << "sinks at 78 degrees/s";
}

TEST_F(BikeControlTest, TheHandBrakeLocksOnlyTheBackWheelAndLightsNothing) {
  struct Case {
    const char* what;
    float accel;
    bool handBrake;
    bool frontBraked, backBraked, lit;
  };
  const std::array<Case, 3> cases = {{
      {"hand-brake, throttle open", 0.5f, true, false, true, false},
      {"pedal back", -1, false, true, true, true},
      {"throttle only", 0.5f, false, false, false, false},
  }};
  const float brakePower = drive->bikeSetting.brakePower;
  drive->bikeSetting.automaticGear = false;
  drive->currentGear = 1;  // in reverse the pedals swap over
  for (const Case& c : cases) {
    Pedals(0.5f);  // riding first: no brake anywhere
    Roll(30);
    Frames(5, kStep);
    light->intensity = 0;
    drive->slip = 1;
    Pedals(c.accel, c.handBrake);
    for (int i = 0; i < 40; ++i) {
      Roll(30);
      Frames(1, kStep);
    }
    EXPECT_EQ(Front()->brakeTorque == brakePower, c.frontBraked) << c.what;
    EXPECT_EQ(Back()->brakeTorque == brakePower, c.backBraked) << c.what;
    EXPECT_EQ(light->enabled(), c.lit) << c.what;
  }
  // Held with the throttle open, the back tyre loosens toward 3 and grips the less for it.
  Pedals(1, true);
  for (int i = 0; i < 400; ++i) {
    Roll(30);
    Frames(1, kStep);
  }
  EXPECT_GT(drive->slip, 2.5f);
  EXPECT_LE(drive->slip, 3);
  EXPECT_NEAR(Back()->sidewaysFriction.stiffness, 2 / drive->slip, 1e-4f);
  EXPECT_NEAR(Front()->sidewaysFriction.stiffness, 2, 1e-4f) << "the front keeps its set-up grip";
}

TEST_F(BikeControlTest, ChasePlayerAndEmptyOffKeepTheLastRequestEmptyOnReleasesIt) {
  struct Case {
    VehicleStatus status;
    float accel;  // the request a step later
  };
  const std::array<Case, 3> cases = {
      {{VehicleStatus::ChasePlayer, 0.7f}, {VehicleStatus::EmptyOff, 0.7f}, {VehicleStatus::EmptyOn, 0}}};
  for (const Case& c : cases) {
    ai->vehicleStatus = VehicleStatus::AI;
    Pedals(0.7f);
    Frames(1, kStep);
    ai->vehicleStatus = c.status;
    Pedals(-1);
    Frames(1, kStep);
    EXPECT_FLOAT_EQ(drive->accel, c.accel) << static_cast<int>(c.status);
  }
}

TEST_F(BikeControlTest, AWreckStopsInsteadOfRidingOnItsLastPedals) {
  Pedals(1);
  Frames(100, kStep);
  ASSERT_GT(drive->speed, 10);
  ai->status->hp = 0;
  Frames(250, kStep);
  EXPECT_LT(drive->speed, 1);
  EXPECT_EQ(Back()->motorTorque, 0);
}

TEST_F(BikeControlTest, CrashModeLetsTheBikeFallAndTakingItAgainStandsItUp) {
  drive->Crash();
  Frames(1, kStep);
  EXPECT_TRUE(drive->crashed());
  EXPECT_EQ(drive->crashCount, 1);
  EXPECT_EQ(body->rotationLocks(), RotationLock::None);
  EXPECT_FALSE(Back()->enabled()) << "the wheels no longer carry it";
  bike->transform()->SetRotation(Quat::Euler(0, 0, 60));
  Frames(2, kStep);
  EXPECT_GT(std::fabs(Mathf::DeltaAngle(Roll(), 0)), 30) << "nothing holds a crashed bike up";
  // The rider is thrown off; taking the bike again stands it up.
  ai->vehicleStatus = VehicleStatus::EmptyOn;
  Frames(30, kStep);
  EXPECT_TRUE(drive->crashed()) << "it lies where it fell";
  ai->vehicleStatus = VehicleStatus::Player;
  Frames(60, kStep);
  EXPECT_FALSE(drive->crashed());
  EXPECT_LT(std::fabs(Mathf::DeltaAngle(Roll(), 0)), 1);
  EXPECT_TRUE(Back()->isGrounded());
}

}  // namespace
}  // namespace tc::test
