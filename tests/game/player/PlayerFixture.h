#pragma once
// A small play area for the hero's controller: a ground box, a main camera behind the hero looking along
// +Z, the scene's GameControl, the game's own on-foot touch layout (content/data, read by path), an empty
// save, and a bare hero (capsule, body, motor, an animator with the controller's parameters, two gun models
// with muzzle flashes, three gym objects and a swimming-sound object).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/save/PlayerPrefs.h"
#include "game/core/GameControl.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "game/core/TouchZones.h"
#include "game/player/ThirdPersonUserControl.h"
#include "kits/motor/ThirdPersonCharacter.h"
#include "kits/touch/CrossPlatformInput.h"
#include "kits/touch/TouchButtonZone.h"
#include "kits/touch/TouchControls.h"
#include "kits/touch/TouchStick.h"
#include "tests/support/ContentDataFile.h"
#include "tests/support/UiFixture.h"

namespace tc::test {

inline std::shared_ptr<const AnimatorController> HeroParameters() {
  using T = AnimatorParameterType;
  std::vector<AnimatorParameter> params = {
      {"Forward", T::Float},    {"Turn", T::Float},    {"Crouch", T::Bool},     {"OnGround", T::Bool},
      {"Jump", T::Float},       {"JumpLeg", T::Float}, {"isDance", T::Bool},    {"isRunFast", T::Bool},
      {"isShooting", T::Bool},  {"isPistol", T::Bool}, {"isSMpistol", T::Bool}, {"isSMGun", T::Bool},
      {"isReloading", T::Bool}, {"exbicep", T::Bool},  {"exweight", T::Bool},   {"exrunning", T::Bool}};
  // One looping state and an empty clip library are enough: tests can watch the parameters without
  // any animation data.
  AnimatorLayer layer;
  layer.name = "Base";
  layer.states.push_back(AnimatorState{.name = "Idle", .loop = true});
  return std::make_shared<AnimatorController>(
      "HeroTest", std::make_shared<ClipLibrary>("none", std::vector<std::string>{}), std::move(params),
      std::vector<AnimatorLayer>{layer});
}

class PlayerFixture : public UiFixture {
 protected:
  static constexpr float kStep = 0.02f;  // s, one physics step per frame

  PlayerFixture() {
    GlobalConstant::RestoreInitialValues();
    GameControl::startControlMode = ControlMode::simple;
    PlayerPrefs::Use(store.get());
    Screen(1280, 720);
    PhysicsWorld::Get();
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition(Vector3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>(Vector3(200, 1, 200));

    control = GameObject::Create("GameControl")->AddComponent<GameControl>();
    touch = GameObject::Create("TouchControls")->AddComponent<TouchControls>();
    std::string error;
    EXPECT_TRUE(touch->LoadLayoutText(ReadContentDataFile(kOnFootTouchLayoutFile), error)) << error;

    GameObject* cam = GameObject::Create("Camera");
    cam->SetTag(kTagMainCamera);
    cam->transform()->SetPosition(Vector3(0, 1.6f, -3));
    camera = cam->AddComponent<Camera>();
  }
  ~PlayerFixture() override {
    PlayerPrefs::Use(nullptr);
    GlobalConstant::RestoreInitialValues();
  }

  // The hero at the origin facing +Z; woken and started by the first frame.
  ThirdPersonUserControl* Hero() {
    hero = GameObject::Create("Hero");
    hero->SetTag(kTagPlayer);
    animator = hero->AddComponent<Animator>(HeroParameters());
    motor = hero->AddComponent<ThirdPersonCharacter>();
    user = hero->AddComponent<ThirdPersonUserControl>();
    user->normalSpeed = 1;
    user->fastSpeed = 1.75f;
    for (int gun = 0; gun < 2; ++gun) {
      GameObject* model = GameObject::Create("Gun" + std::to_string(gun), hero->transform());
      GameObject* flash = GameObject::Create("Flash", model->transform());
      flash->SetActive(false);
      model->SetActive(false);
      user->GunsObjects.emplace_back(model);
      user->firMuzzules.push_back({flash, 0.1f});
    }
    for (int i = 0; i < 3; ++i) {
      GameObject* equipment = GameObject::Create("Gym" + std::to_string(i), hero->transform());
      equipment->SetActive(false);
      user->gymEquipment.emplace_back(equipment);
    }
    swim = GameObject::Create("Swim", hero->transform());
    swim->SetActive(false);
    user->swimingSoundSource = swim;
    Steps(1);
    return user;
  }

  void Touch() { control->SetControlMode(ControlMode::touch); }
  // The layout's zone that reports `button`, found by name so that a test checks the indices the game
  // uses against what the layout file holds.
  TouchButtonZone* ZoneFor(std::string_view button) {
    for (int i = 0; i < touch->zoneCount(); ++i) {
      if (touch->zone(i)->buttonName == button) return touch->zone(i);
    }
    ADD_FAILURE() << "no zone reports " << button;
    return nullptr;
  }
  void Key(KeyCode key, bool down) { input().OnKey(key, down); }
  void Steps(int n) { Frames(n, kStep); }
  Vector3 position() const { return hero->transform()->position(); }
  bool GunShown(int gun) const { return user->GunsObjects[static_cast<size_t>(gun)]->activeSelf(); }
  bool FlashShown(int gun) const {
    return user->firMuzzules[static_cast<size_t>(gun)].firMuzzul->activeSelf();
  }

  std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
  GameControl* control = nullptr;
  TouchControls* touch = nullptr;
  Camera* camera = nullptr;
  GameObject* hero = nullptr;
  Animator* animator = nullptr;
  ThirdPersonCharacter* motor = nullptr;
  ThirdPersonUserControl* user = nullptr;
  GameObject* swim = nullptr;
};

}  // namespace tc::test
