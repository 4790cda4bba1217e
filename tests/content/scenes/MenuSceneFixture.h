#pragma once
// The real menu scene on a fresh in-memory save, driven the way a headless timeline drives it: clicks by
// button name through the scripted-input router, key presses through Input.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/scenes/GameScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/save/PrefsStore.h"
#include "game/core/GlobalConstant.h"
#include "game/ui/MainMenu.h"
#include "tests/support/EngineTest.h"

namespace tc::test {

class MenuSceneTest : public EngineTest {
 public:
  ~MenuSceneTest() override { PlayerPrefs::Use(nullptr); }

 protected:
  MenuSceneTest() {
    PlayerPrefs::Use(store.get());
    GlobalConstant::RestoreInitialValues();
    RegisterGameScenes(engine);
  }

  // Loads the menu and lets it start.
  void OpenMenu() {
    ASSERT_TRUE(engine.LoadSceneNow("Menu"));
    Frames(2);
    ASSERT_NE(Menu(), nullptr);
  }
  std::string Active() { return engine.activeScene().name(); }
  MainMenu* Menu() {
    GameObject* o = GameObject::Find("MainMenuController");
    return o ? o->GetComponent<MainMenu>() : nullptr;
  }
  // A widget of the menu's canvas by path, shown or not.
  GameObject* Widget(const std::string& path) {
    GameObject* canvas = GameObject::Find("MenuCanvas");
    Transform* t = canvas ? canvas->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
  }
  bool Shown(const std::string& path) {
    GameObject* o = Widget(path);
    return o && o->activeInHierarchy();
  }
  // As a timeline's "click NAME": false when no shown button has that name.
  bool Click(const std::string& name) {
    const bool found = InputSystem::Get().router().RouteClick(name);
    Frames(1);
    return found;
  }
  void Press(KeyCode key) {
    Input::Active().OnKey(key, true);
    Frames(1);
    Input::Active().OnKey(key, false);
    Frames(1);
  }
  void PressPad(GamepadButton button) {
    GamepadState& pad = InputSystem::Get().gamepad();
    pad.OnConnected(true);
    pad.OnButton(button, true);
    Frames(1);
    pad.OnButton(button, false);
    Frames(1);
  }
  int FramesUntil(const std::string& name, int limit) {
    for (int i = 1; i <= limit; ++i) {
      Frames(1);
      if (Active() == name) return i;
    }
    return -1;
  }

  std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
};

}  // namespace tc::test
