#pragma once
// The real game-play scene, headless, on a fresh in-memory save: the base of the scenario tests that play
// the open city through the scripted input timeline, the way a player's keys and fingers would.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/scenes/GameScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/save/PrefsStore.h"
#include "game/core/ControlMode.h"
#include "game/core/GameControl.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "tests/support/EngineTest.h"

namespace tc::test {

class GamePlaySceneTest : public EngineTest {
 protected:
  ~GamePlaySceneTest() override {
    GameControl::startControlMode = ControlMode::simple;
    PlayerPrefs::Use(nullptr);
  }

  // Loads the scene in the control mode and lets the hero settle on his sidewalk.
  void LoadGamePlay(ControlMode mode = ControlMode::simple) {
    PlayerPrefs::Use(store.get());
    GlobalConstant::RestoreInitialValues();
    GameControl::startControlMode = mode;
    RegisterGameScenes(engine);
    ASSERT_TRUE(engine.LoadSceneNow("GamePlay"));
    Frames(30);
    hero = GameObject::FindWithTag(kTagPlayer);
    ASSERT_NE(hero, nullptr);
  }

  // Plays a timeline whose times count from now ("0.5 key down W"); it replaces the one playing.
  void Play(const std::string& script) {
    const double now = Time::realtimeSinceStartup();
    std::string shifted;
    size_t at = 0;
    while (at < script.size()) {
      size_t end = script.find('\n', at);
      if (end == std::string::npos) end = script.size();
      const std::string line = script.substr(at, end - at);
      const size_t space = line.find(' ');
      if (space != std::string::npos) {
        shifted += std::to_string(std::stod(line.substr(0, space)) + now) + line.substr(space) + "\n";
      }
      at = end + 1;
    }
    std::string error;
    auto timeline = InputTimeline::Parse(shifted, error);
    ASSERT_TRUE(timeline) << error;
    InputSystem::Get().PlayTimeline(std::move(*timeline));
  }

  std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
  GameObject* hero = nullptr;
};

}  // namespace tc::test
