// The car's drive train rules, each on a real car of the catalogue on a flat street: the gearbox, the rev
// limiter, the speed limits, the boost's cycle, the screech with its smoke, the wreck and the water.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/core/ControlMode.h"
#include "game/core/GameControl.h"
#include "tests/content/vehicles/CarFixture.h"

namespace tc::test {
namespace {

// Puts a real car into an exact state, usually gear, revs, pedals and rolling speed, then advances
// physics and checks what the drive train made of it. Short rules are checked after a single Step,
// so the state has to be complete before it; longer ones, such as the rev limiter or the boost's
// recharge, are watched over many steps. Tests of ordinary driving use Pedals, while those for the
// hero's car write GameControl's static inputs, which outlast a car and so are set again or
// cleared between cases.
class VehicleControlTest : public CarFixture {
 public:
  // These values are static and outlive the fixture, so changes such as the power shifting flag
  // would otherwise reach the next test.
  ~VehicleControlTest() override { GlobalConstant::RestoreInitialValues(); }

 protected:
  // The car rolling straight ahead at speedUnits (negative: backwards), its wheels turning with the road.
  void RollAt(float speedUnits) {
    // Dividing by the constant turns speed units into m/s. This sets the velocity once and does
    // not hold it, so tests that need a steady speed call it again before each step.
    Body().SetVelocity(car->transform()->forward() * (speedUnits / VehicleControl::kSpeedUnitsPerMetre));
  }
  // One physics step (a frame of 0.02 s is exactly one).
  void Step() { Frames(1, 0.02f); }
  // The hero's car, driven from the on-screen controls.
  VehicleControl& SpawnTouchDriven(const std::string& model = "hatchback") {
    // The control object and its touch mode are in place before the hero's car is spawned, so the
    // car can follow the static inputs from its first step.
    GameObject* holder = GameObject::Create("GameControl");
    auto* gameControl = holder->AddComponent<GameControl>();
    gameControl->SetControlMode(ControlMode::touch);
    return Spawn(model, VehicleStatus::Player);
  }
  // Counts direct children only; anything nested deeper is not seen.
  int ChildrenNamed(const char* name) const {
    int n = 0;
    for (int i = 0; i < car->transform()->childCount(); ++i) {
      n += car->transform()->GetChild(i)->gameObject()->name() == name ? 1 : 0;
    }
    return n;
  }
};

// One starting state and the gear expected one physics step later. Gear 0 is reverse and 1 is
// first.
struct GearCase {
  const char* label;
  int gear;
  float accel;
  float speed;  // speed units
  float rpm;
  bool handBrake;
  int expected;
};

TEST_F(VehicleControlTest, TheAutomaticGearboxShiftsByItsTable) {
  const GearCase cases[] = {
      {"pedal back just under 5 drops into reverse", 1, -1, 4.5f, 800, false, 0},
      {"pedal back at 5 or more holds first", 1, -1, 5.5f, 800, false, 1},
      {"forward pedal in reverse under 5 goes to first", 0, 1, 3, 800, false, 1},
      {"forward pedal in reverse at 5 or more stays", 0, 1, 6, 800, false, 0},
      {"above the shift-up speed and rpm goes up", 2, 1, 40, 2600, false, 3},
      {"not with the hand brake", 2, 1, 40, 2600, true, 2},
      {"not at 10 or less", 2, 1, 9, 2600, false, 2},
      {"under the shift-down rpm goes down", 3, 0, 40, 1400, false, 2},
      {"never below first by rpm", 1, 0, 40, 100, false, 1},
  };
  for (const GearCase& c : cases) {
    SCOPED_TRACE(c.label);
    // A fresh car for each case keeps the gear, revs and delay of the last one from leaking in.
    Spawn();
    Pedals(c.accel, 0, c.handBrake);
    // Written by hand just before the single step, so the shift rule works from these numbers. In
    // gear 2 at 2600 rpm, a speed of 40 gives gear 3, while 9 leaves it in 2.
    control->currentGear = c.gear;
    control->motorRPM = c.rpm;
    // With no delay left over, a shift that is due can happen within the one step being tested.
    control->shiftDelay = 0;
    RollAt(c.speed);
    Step();
    EXPECT_EQ(control->currentGear, c.expected);
    car->SetActive(false);
  }
}

TEST_F(VehicleControlTest, TheRevLimiterDropsTheEngineTo5200) {
  Spawn();
  control->carSetting.automaticGear = false;  // held in first: the wheels spin the engine past the limit
  control->NeutralGear = false;
  control->currentGear = 1;
  Pedals(1);
  float highest = 0;
  int drops = 0;
  for (int i = 0; i < 200; ++i) {
    Step();
    highest = std::max(highest, control->motorRPM);
    // An exact comparison is enough because the limiter sets the revs to this very constant; each
    // step that ends there counts as a drop.
    drops += control->motorRPM == VehicleControl::kRevDrop ? 1 : 0;
  }
  EXPECT_LE(highest, VehicleControl::kRevLimit);
  EXPECT_GT(drops, 0) << "the engine reached the limiter";
}

struct LimitCase {
  const char* label;
  int gear;
  float speed;  // speed units, + forward
  float accel;
  bool limited;
};

TEST_F(VehicleControlTest, PastTheSpeedLimitsTheDrivenWheelsLoseTorqueAndBrake) {
  const LimitCase cases[] = {
      {"forward over 220", 5, 225, 1, true},
      {"forward under 220", 5, 200, 1, false},
      {"reverse over 60", 0, -65, -1, true},
      {"reverse under 60", 0, -50, -1, false},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.label);
    Spawn();
    control->carSetting.automaticGear = false;
    control->NeutralGear = false;
    control->currentGear = c.gear;
    // With the automatic gearbox off, the gear and the Backward flag are both set by hand and have
    // to agree: gear 0 goes with Backward true.
    control->Backward = c.gear == 0;
    control->wantedRPM = VehicleControl::kRevLimit;
    // A default CarSetting supplies both limits, so the 220 and 60 in the labels hold whatever the
    // catalogue gives this model.
    control->carSetting.LimitForwardSpeed = VehicleControl::CarSetting{}.LimitForwardSpeed;
    control->carSetting.LimitBackwardSpeed = VehicleControl::CarSetting{}.LimitBackwardSpeed;
    Pedals(c.accel);
    RollAt(c.speed);
    Step();
    // Every wheel is checked. Past a limit each has no motor torque and a brake torque of exactly
    // 2000; under it, some torque and no brake.
    for (const auto& w : control->wheels) {
      if (c.limited) {
        EXPECT_EQ(w.collider->motorTorque, 0);
        EXPECT_EQ(w.collider->brakeTorque, 2000);
      } else {
        EXPECT_NE(w.collider->motorTorque, 0);
        EXPECT_EQ(w.collider->brakeTorque, 0);
      }
    }
    car->SetActive(false);
  }
}

struct BoostCase {
  const char* label;
  bool shift;
  int gear;
  float speed;  // speed units
  float steer;
  bool armed;
  bool boosts;
};

TEST_F(VehicleControlTest, TheBoostNeedsSecondGearFiftyAStraightWheelAndACharge) {
  const BoostCase cases[] = {
      {"all met", true, 2, 60, 0, true, true},      {"not held", false, 2, 60, 0, true, false},
      {"in first", true, 1, 60, 0, true, false},    {"at 45", true, 2, 45, 0, true, false},
      {"steering", true, 2, 60, 0.3f, true, false}, {"disarmed", true, 2, 60, 0, false, false},
  };
  for (const BoostCase& c : cases) {
    SCOPED_TRACE(c.label);
    VehicleControl& v = SpawnTouchDriven();
    v.carSetting.automaticGear = false;
    v.NeutralGear = false;
    v.currentGear = c.gear;
    v.shifmotor = c.armed;
    v.powerShift = 15;  // below the re-arm charge, so a disarmed boost stays disarmed
    // The car's own steer and the input are set to the same value, so the only step already sees
    // the full angle rather than one still moving toward it.
    v.steer = c.steer;
    GameControl::accelFwd = 1;
    GameControl::steerAmount = c.steer;
    GameControl::shift = c.shift;
    RollAt(c.speed);
    Step();
    // Torque equal to boostPower is the sign that the boost is running. The same condition must
    // also drain the charge and raise the global flag, so all three are compared with one
    // expectation.
    EXPECT_EQ(v.curTorque == v.carSetting.boostPower, c.boosts);
    EXPECT_EQ(v.powerShift < 15, c.boosts) << "the charge drains only while boosting";
    EXPECT_EQ(GlobalConstant::isPowerShifting, c.boosts);
    car->SetActive(false);
    // The flag is static, so it is cleared here or the next case could start with it raised.
    GlobalConstant::isPowerShifting = false;
  }
}

TEST_F(VehicleControlTest, AnEmptyBoostReArmsOnlyAboveTwentyWhileStillHeld) {
  VehicleControl& v = SpawnTouchDriven();
  v.carSetting.automaticGear = false;
  v.NeutralGear = false;
  v.currentGear = 3;
  // A charge of 2 runs out soon, leaving most of the 300 steps for the recharge.
  v.powerShift = 2;
  GameControl::accelFwd = 1;
  GameControl::shift = true;
  float rearmedAt = -1;
  bool emptied = false;
  for (int i = 0; i < 300 && rearmedAt < 0; ++i) {
    // Renewed before each step so the speed stays above the 50 the boost needs; then only the
    // charge can stop it.
    RollAt(70);
    const bool wasArmed = v.shifmotor;
    Step();
    if (!v.shifmotor) {
      emptied = true;
      EXPECT_NE(v.curTorque, v.carSetting.boostPower) << "no boost while disarmed, at " << v.powerShift;
    }
    // Records the charge on the step where the car goes from disarmed to armed, which also ends
    // the loop. The check that it lies between 20 and 21 shows that re-arming comes right after 20
    // is passed, not at a full charge.
    if (emptied && !wasArmed && v.shifmotor) rearmedAt = v.powerShift;
  }
  ASSERT_TRUE(emptied);
  EXPECT_GT(rearmedAt, 20);
  EXPECT_LT(rearmedAt, 21);
}

struct ScreechCase {
  const char* label;
  float speed;  // speed units
  float steer;
  int puffs;
};

TEST_F(VehicleControlTest, AFastHardTurnScreechesOnceAndLeavesTwoPuffsForFiveSeconds) {
  const ScreechCase cases[] = {
      {"at 30 with full lock", 30, 1, 2},
      {"at 18", 18, 1, 0},
      {"at half lock", 30, 0.5f, 0},
  };
  for (const ScreechCase& c : cases) {
    SCOPED_TRACE(c.label);
    VehicleControl& v = SpawnTouchDriven();
    GameControl::brake = true;
    GameControl::steerAmount = c.steer;
    v.steer = c.steer;
    for (int i = 0; i < 25; ++i) {  // half a second
      // The brake is held throughout, so the speed is restored before each step; otherwise the car
      // could slow below the speed the case is about.
      RollAt(c.speed);
      Step();
    }
    // Still two puffs after 25 steps shows that one screech makes one pair, not a new pair with
    // each step.
    EXPECT_EQ(ChildrenNamed("DriftSmoke"), c.puffs);
    // 300 frames of 1/60 s make five seconds. The speed is no longer renewed, so the braked car
    // slows and starts no new smoke.
    Frames(60 * 5, 1.0f / 60);
    EXPECT_EQ(ChildrenNamed("DriftSmoke"), 0) << "gone after five seconds";
    car->SetActive(false);
    GameControl::brake = false;
  }
}

TEST_F(VehicleControlTest, AWreckStopsWhateverItsPedalsSay) {
  Spawn();
  Pedals(1);
  ASSERT_GT(TimeTo(60, 20), 0);
  // The drive train's own rule: without the traffic controller's damage step, which would blow a traffic
  // car at 0 up and take it away.
  ai->SetEnabled(false);
  // The pedal is left fully forward from the run-up, so the car can only come to rest if the wreck
  // rule overrides it.
  car->GetComponent<StatusInGame>()->hp = 0;
  Frames(60 * 4);
  EXPECT_LT(Vec3::Magnitude(Body().velocity()), 0.3f);
  for (const auto& w : control->wheels) {
    EXPECT_EQ(w.collider->motorTorque, 0);
    EXPECT_GT(w.collider->brakeTorque, 0);
  }
}

// A count of 1 means only the first load; 2 means the level was restarted once.
struct WaterCase {
  const char* label;
  VehicleStatus status;
  int loads;  // times the level was built
};

// The harbour: the car rolls off a quay into water.
TEST_F(VehicleControlTest, OnlyTheHerosCarInTheWaterRestartsTheLevel) {
  const WaterCase cases[] = {
      {"the hero's car", VehicleStatus::Player, 2},
      {"a traffic car", VehicleStatus::AI, 1},
      {"a parked car", VehicleStatus::EmptyOff, 1},
  };
  for (const WaterCase& c : cases) {
    SCOPED_TRACE(c.label);
    int loads = 0;
    // This reference reads as false once the car is destroyed, which is how the checks below tell
    // whether it is still there.
    Ref<GameObject> built;
    engine.RegisterScene("Harbour", [&](Scene&) {
      // The restarted level puts nothing in the water again.
      if (++loads > 1) return;
      // The top of the water is at y = -2.5 and the car starts at y = 1 with no ground beneath it,
      // so it drops straight in.
      GameObject* water = SolidBox("Water", nullptr, Vector3(0, -3, 0), Vector3(50, 1, 50), Color::White());
      water->SetTag(kTagHarbourWater);
      built = BuildCar("hatchback", nullptr, c.status, false);
      built->transform()->SetPosition(Vector3(0, 1, 0));
      built->SetActive(true);
    });
    ASSERT_TRUE(engine.LoadSceneNow("Harbour"));
    Frames(60);
    EXPECT_EQ(loads, c.loads);
    // The hero's car is left out because the restart, already due by now, takes the first level's
    // objects with it.
    if (c.status != VehicleStatus::Player) {
      EXPECT_TRUE(built) << "still sinking";
    }
    Frames(60 * 3);
    // Counted again after the car is gone, to show that its removal loads nothing and that the
    // hero's restart happens only once.
    EXPECT_EQ(loads, c.loads);
    EXPECT_FALSE(built) << "gone after a moment";
  }
}

}  // namespace
}  // namespace tc::test
