// Every back pedal the hero has brakes and reverses the car, none drives it forward: the HUD's BRAKE, the
// pad's stick pulled back and its left trigger, in both control modes where they apply.
#include <gtest/gtest.h>

#include "content/modes/ModeProps.h"
#include "content/ui/GameHudPrefab.h"
#include "content/vehicles/CarPrefab.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/PressControl.h"
#include "game/core/GameControl.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "game/npc/AIContoller.h"
#include "game/ui/GameUI.h"
#include "game/vehicles/VehicleCamera.h"
#include "game/vehicles/VehicleControl.h"
#include "tests/support/UiFixture.h"

namespace tc::test {
namespace {

using A = GamepadAxis;

// Fixture that puts the HUD, a connected pad and a player's car at rest on a street; gtest builds
// a new one for each test. The tests press a HUD control or move a pad axis, let frames run, and
// read the result off the car's rigidbody, its request or its horn.
class VehiclePedalTest : public UiFixture {
 public:
  ~VehiclePedalTest() override {
    // The pad, GameControl and GlobalConstant are reached through statics, so what a test leaves
    // in them does not go away with the fixture's own fields. A test stopped by a failed ASSERT
    // skips its own releases, but this destructor still runs.
    for (A axis : {A::LeftY, A::LeftTrigger, A::RightTrigger}) pad().SetAxis(axis, 0);
    GameControl::startControlMode = ControlMode::simple;
    GameControl::driving = false;
    GameControl::accelFwd = GameControl::accelBack = 0;
    GlobalConstant::RestoreInitialValues();
  }

 protected:
  VehiclePedalTest() {
    GlobalConstant::RestoreInitialValues();
    Screen(1280, 720);
    // One unit thick and centred at y = -0.5, the street has its top at y = 0, the height at which
    // the tests put the car back.
    GameObject* street =
        SolidBox("Street", nullptr, Vector3(0, -0.5f, 0), Vector3(400, 1, 400), Color::White());
    street->SetTag(kTagStreet);
    hud = GameHudPrefab::Build();
    pad().OnConnected(true);
    Frames(1);
    car = BuildCar("hatchback", nullptr, VehicleStatus::Player);
    control = car->GetComponent<VehicleControl>();
    // Half a second at 60 frames a second for the new car to come to rest before a test measures
    // it.
    Frames(30);
  }
  GamepadState& pad() { return InputSystem::Get().gamepad(); }
  // The HUD's pedal of that name, pressed as a thumb presses it.
  PressControl* Pedal(const char* name) {
    for (PressControl* p : hud.root->GetComponentsInChildren<PressControl>(true)) {
      if (p->gameObject()->name() == name) return p;
    }
    ADD_FAILURE() << "no " << name;
    return nullptr;
  }
  // m/s along the car's nose after holding the pedal for two seconds from a standstill.
  float ForwardSpeedAfterTwoSeconds() {
    // 120 frames make the two seconds. The dot product keeps only the speed along the nose, so a
    // car reversing at 3 m/s gives -3, and sliding sideways adds nothing.
    Frames(120);
    return Vec3::Dot(car->GetComponent<Rigidbody>()->velocity(), car->transform()->forward());
  }

  GameHud hud;
  GameObject* car = nullptr;
  VehicleControl* control = nullptr;
};

TEST_F(VehiclePedalTest, TheHudsBrakeReversesAndItsGasDrivesOn) {
  hud.control->SetControlMode(ControlMode::touch);
  GameControl::driving = true;
  // The driving camera on: the HUD shows the vehicle's controls.
  auto* traffic = GameObject::Create("Traffic")->AddComponent<AIContoller>();
  auto* follow = GameObject::Create("VehicleCamera")->AddComponent<VehicleCamera>();
  follow->target = car->transform();
  traffic->vehicleCamera = follow;
  Frames(2);
  // Stops the test here if the vehicle controls are hidden, before any pedal is pressed.
  ASSERT_TRUE(hud.ui->panels.vehicleControl->activeInHierarchy());
  struct Case {
    const char* button;
    float sign;  // of the speed along the nose
  };
  for (const Case& c : {Case{"Brake", -1}, Case{"Accel", 1}}) {
    SCOPED_TRACE(c.button);
    // Both pedals start from the same place with no speed, so the gas is not measured against what
    // the brake left behind.
    car->transform()->SetPositionAndRotation(Vector3(0), Quat::Identity());
    car->GetComponent<Rigidbody>()->SetVelocity(Vector3(0));
    Pedal(c.button)->OnPointerDown({1, {0, 0}, {0, 0}, {0, 0}});
    // Multiplying by the sign lets one check serve both directions: -3 m/s under the brake becomes
    // 3 and passes, while a brake that drove the car forward would come out negative and fail.
    EXPECT_GT(ForwardSpeedAfterTwoSeconds() * c.sign, 1.0f);
    // Must be read while the pedal is still down; the release comes after it.
    EXPECT_GT(control->request.accel * c.sign, 0.0f) << "the car's request follows the pedal's sign";
    Pedal(c.button)->OnPointerUp({1, {0, 0}, {0, 0}, {0, 0}}, true);
    Frames(60);
  }
}

TEST_F(VehiclePedalTest, ThePadsBackPedalsReverseInBothControlModes) {
  struct Case {
    const char* label;
    ControlMode mode;
    // The axis value and the expected direction are separate columns because they need not agree:
    // the stick pulled back reads -1 and reverses, while the left trigger pulled reads 1 and
    // reverses too.
    A axis;
    float value;
    float sign;
  };
  const Case cases[] = {
      {"touch mode, stick back", ControlMode::touch, A::LeftY, -1, -1},
      {"touch mode, left trigger", ControlMode::touch, A::LeftTrigger, 1, -1},
      {"touch mode, right trigger", ControlMode::touch, A::RightTrigger, 1, 1},
      {"keyboard mode, stick back", ControlMode::simple, A::LeftY, -1, -1},
      {"keyboard mode, left trigger", ControlMode::simple, A::LeftTrigger, 1, -1},
      {"keyboard mode, right trigger", ControlMode::simple, A::RightTrigger, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    hud.control->SetControlMode(c.mode);
    GameControl::driving = true;
    car->transform()->SetPositionAndRotation(Vector3(0), Quat::Identity());
    car->GetComponent<Rigidbody>()->SetVelocity(Vector3(0));
    pad().SetAxis(c.axis, c.value);
    EXPECT_GT(ForwardSpeedAfterTwoSeconds() * c.sign, 1.0f);
    // The axis goes back to zero and a second passes, so this row's input does not mix with the
    // next one's.
    pad().SetAxis(c.axis, 0);
    Frames(60);
  }
}

}  // namespace
}  // namespace tc::test

namespace tc::test {
namespace {

TEST_F(VehiclePedalTest, TheHudsHornSoundsTheCarsHorn) {
  hud.control->SetControlMode(ControlMode::touch);
  Button* horn = nullptr;
  for (Button* b : hud.root->GetComponentsInChildren<Button>(true)) {
    // The search runs on after a match, so the last button of that name is used; with none, horn
    // stays null and the assertion below ends the test.
    if (b->gameObject()->name() == "Horn") horn = b;
  }
  ASSERT_NE(horn, nullptr);
  AudioSource* sound = control->carSounds.horn.Get();
  ASSERT_NE(sound, nullptr);
  // Silence beforehand shows that the sound heard later comes from the click.
  EXPECT_FALSE(sound->isPlaying());
  horn->onClick.Invoke();
  // The click only leaves a request; the car picks it up in this frame, starts the sound and
  // clears GameControl::horn.
  Frames(1);
  EXPECT_TRUE(sound->isPlaying());
  EXPECT_FALSE(GameControl::horn) << "taken by the car";
}

}  // namespace
}  // namespace tc::test
