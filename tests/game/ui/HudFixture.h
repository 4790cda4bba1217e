/*
 * Prepares and builds the level that HUD tests run in. Constructing the fixture only installs the
 * audio backend and save store, resets shared state and registers two scenes; no HUD object exists
 * yet. StartLevel loads the level, which calls BuildLevel to create the sound manager and the HUD
 * and to fill the pointers that tests then use. The destructor detaches the store and puts shared
 * state back.
 */
#pragma once
// A game-play scene with a bare HUD: every panel a plain object, the bars and texts real, a sound manager
// with long clips (so that a click stays audible long enough to be counted), an in-memory save and a
// "Menu" scene to leave to. Each test starts as a fresh process: shared state and time scale at their
// initial values, no ammunition read yet, the machine offline.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameControl.h"
#include "game/core/GlobalConstant.h"
#include "game/core/SoundManger.h"
#include "game/missions/LevelSelection.h"
#include "game/ui/GameUI.h"
#include "tests/support/EngineTest.h"

namespace tc::test {

// 3000 samples at 100 per second on one channel last 30 s. The vector is zero-filled, so the clip
// is silent and only its length matters.
inline std::shared_ptr<AudioClip> LongClip(const std::string& name) {
  return AudioClip::Create(name, 100, 1, std::vector<float>(3000));  // 30 s
}

class HudFixture : public EngineTest {
 protected:
  static constexpr const char* kLevel = "Level";

  // SetBackend takes over the new backend, and the fixture keeps the plain pointer it returns for
  // counting voices.
  HudFixture() : backend(AudioSystem::Get().SetBackend(std::make_unique<NullAudioBackend>())) {
    PlayerPrefs::Use(store.get());
    GlobalConstant::RestoreInitialValues();
    GameUI::ForgetLoadedAmmo();
    LevelSelection::totalChaseLevel = 0;
    LevelSelection::totalShootingLevel = 0;
    LevelSelection::totalStuntLevel = 0;
    Time::SetTimeScale(1);
    AudioListener::SetVolume(1);
    Application::SetReachabilityOverride(NetworkReachability::NotReachable);
    engine.SetBuildList({kLevel, "Menu"});
    // The build waits for the scene load, by which time the object is fully constructed, so an
    // override of BuildLevel in a derived fixture is the one called.
    engine.RegisterScene(kLevel, [this](Scene&) { BuildLevel(); });
    engine.RegisterScene("Menu", [](Scene&) {});
  }
  ~HudFixture() override {
    // The store member is destroyed after this body ends, so PlayerPrefs must let go of it here or
    // be left with a dangling pointer.
    PlayerPrefs::Use(nullptr);
    Application::SetReachabilityOverride(std::nullopt);
    Time::SetTimeScale(1);
    AudioListener::SetVolume(1);
    GlobalConstant::RestoreInitialValues();
  }

  // Loads the level (the HUD wakes and starts) and runs its first frame.
  void StartLevel() {
    // A failed assertion leaves only this function; the calling test goes on, and ui and the other
    // pointers may still be null.
    ASSERT_TRUE(engine.LoadSceneNow(kLevel));
    Frames(1);
  }
  // Rounds to the nearest whole frame: 0.5 s at 1/60 s is 30 frames, even if the float division
  // lands just under 30.
  void Seconds(float s, float frame = 1.0f / 60) { Frames(static_cast<int>(std::lround(s / frame)), frame); }
  std::string SceneName() { return engine.activeScene().name(); }
  // Reads the object's own flag and not its parents', and an empty reference counts as not shown.
  bool Shown(const Ref<GameObject>& o) const { return o && o->activeSelf(); }
  int Voices() const { return backend->playingVoiceCount(); }

  // Parents to hudObject, so BuildLevel has to create that first; the same holds for Label and
  // Bar.
  GameObject* Panel(const char* name, bool shown) {
    GameObject* o = GameObject::Create(name, hudObject->transform());
    o->SetActive(shown);
    return o;
  }
  Text* Label(const char* name) {
    return GameObject::Create(name, hudObject->transform())->AddComponent<Text>();
  }
  Slider* Bar(const char* name) {
    auto* s = GameObject::Create(name, hudObject->transform())->AddComponent<Slider>();
    s->interactable = false;
    s->minValue = 0;
    s->maxValue = 100;
    // Starts the bar full without raising a change event.
    s->SetValueWithoutNotify(100);
    return s;
  }

  virtual void BuildLevel() {
    GameObject* sound = GameObject::Create("SoundManager");
    auto source = [&](const char* child) {
      auto* s = GameObject::Create(child, sound->transform())->AddComponent<AudioSource>();
      s->SetPlayOnAwake(false);
      return s;
    };
    manager = sound->AddComponent<SoundManger>();
    manager->sourcePlaying = source("Music");
    manager->tempSoundPlay = source("Effects");
    manager->BreathingSource = source("Breathing");
    manager->handsUpsoundSource = source("HandsUp");
    manager->S_Gameplay = LongClip("gameplay");
    manager->S_GameOver = LongClip("lost");
    manager->S_btnclick = LongClip("click");
    manager->S_breathSound = LongClip("breath");
    manager->S_InCar = {LongClip("radio0"), LongClip("radio1")};

    hudObject = GameObject::Create("Hud");
    control = hudObject->AddComponent<GameControl>();
    ui = hudObject->AddComponent<GameUI>();
    GameUI::Panels& p = ui->panels;
    p.mainPannel = Panel("Main", true);
    p.pausePannel = Panel("Pause", false);
    p.helpPannel = Panel("Help", false);
    p.gameOver = Panel("GameOver", false);
    p.gameSuccess = Panel("Success", false);
    p.AmmoOutPannel = Panel("AmmoOut", false);
    p.gameplayStore = Panel("Store", false);
    p.AchivementPannel = Panel("Achievements", false);
    p.GunShopPannel = Panel("GunShop", false);
    p.ShopButton = Panel("ShopButton", false);
    p.LoadingBar = Panel("Loading", false);
    // Both fields name one object, so showing or hiding either changes both.
    p.loadingPannel = p.LoadingBar;
    p.shopModelOn = Panel("ShopModel", true);
    p.mainCamera = Panel("MainCamera", false);
    p.bigMap = Panel("BigMap", false);
    p.miniMap = Panel("MiniMap", true);
    p.tachometer = Panel("Tachometer", false);
    p.playerControl = Panel("PlayerControl", true);
    p.vehicleControl = Panel("VehicleControl", false);
    p.wrongWayPannel = Panel("WrongWay", false);
    p.AmmoText = Label("Ammo");
    p.money = Label("Coins");
    p.playerPosition = Label("Position");
    ui->totalKill = Label("Kills");
    ui->RankText = Label("Rank");
    ui->toturailImg = Panel("Tutorial", true);
    ui->staminaBar = Bar("Stamina");
    ui->healthBar = Bar("Health");
  }

  std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
  NullAudioBackend* backend;
  // Null until BuildLevel runs, like the three pointers below.
  SoundManger* manager = nullptr;
  GameObject* hudObject = nullptr;
  GameControl* control = nullptr;
  GameUI* ui = nullptr;
};

}  // namespace tc::test
