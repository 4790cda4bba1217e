#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/GameControl.h"
#include "game/core/GameInput.h"
#include "kits/touch/CrossPlatformInput.h"
#include "kits/touch/TouchControls.h"
#include "tests/support/UiFixture.h"

namespace tc::test {
namespace {

// What GameInput answered for one action at each physics step, where the hero's controller reads it.
class ActionReader : public Behaviour {
  TC_COMPONENT(ActionReader)

 public:
  struct Seen {
    bool held, pressed, released, heldKeyOrTap;
  };
  GameAction action = GameAction::Jump;
  std::vector<Seen> frames;

  void FixedUpdate() override {
    frames.push_back({GameInput::Held(action), GameInput::Pressed(action), GameInput::Released(action),
                      GameInput::HeldKeyOrTap(action)});
  }
};

enum class Source { Key, TouchButton };

using ReadCase = std::tuple<GameActionBinding, ControlMode, Source>;

class GameInputTest : public UiFixture, public ::testing::WithParamInterface<ReadCase> {
 protected:
  GameInputTest() {
    control = GameObject::Create("GameControl")->AddComponent<GameControl>();
    // Every touch button of the actions, so the touch layer knows them all.
    std::string buttons;
    for (const GameActionBinding& a : kGameActions) {
      if (a.touchButton.empty()) continue;
      buttons += (buttons.empty() ? "\"" : ", \"") + std::string(a.touchButton) + "\"";
    }
    std::string error;
    auto* touch = GameObject::Create("TouchControls")->AddComponent<TouchControls>();
    EXPECT_TRUE(touch->LoadLayoutText(R"({"buttons": [)" + buttons + "]}", error)) << error;
    reader = GameObject::Create("Reader")->AddComponent<ActionReader>();
  }

  void Hold(const GameActionBinding& a, Source source, bool down) {
    if (source == Source::Key) {
      input().OnKey(a.key, down);
    } else if (down) {
      CrossPlatformInput::SetButtonDown(a.touchButton);
    } else {
      CrossPlatformInput::SetButtonUp(a.touchButton);
    }
  }

  void Steps(int n) { Frames(n, 0.02f); }  // one physics step per frame

  GameControl* control = nullptr;
  ActionReader* reader = nullptr;
};

// The live mode reads one source per action: the key in the simple mode, the touch button in the touch mode,
// the key in both for an action without a touch button. The other source does nothing.
TEST_P(GameInputTest, TheLiveModeReadsItsSourceAndIgnoresTheOther) {
  const auto& [binding, mode, source] = GetParam();
  control->SetControlMode(mode);
  reader->action = binding.action;
  Steps(1);
  reader->frames.clear();

  const bool reads = source == Source::Key ? mode == ControlMode::simple || binding.touchButton.empty()
                                           : mode == ControlMode::touch;
  Hold(binding, source, true);
  Steps(2);
  Hold(binding, source, false);
  Steps(1);

  ASSERT_EQ(reader->frames.size(), 3u);
  const ActionReader::Seen& down = reader->frames[0];
  const ActionReader::Seen& still = reader->frames[1];
  const ActionReader::Seen& up = reader->frames[2];
  EXPECT_EQ(down.held, reads);
  EXPECT_EQ(down.pressed, reads);
  EXPECT_FALSE(down.released);
  EXPECT_EQ(down.heldKeyOrTap, reads);
  EXPECT_EQ(still.held, reads);
  EXPECT_FALSE(still.pressed);
  // A held key goes on counting, a touch button counts at its tap only.
  EXPECT_EQ(still.heldKeyOrTap, reads && source == Source::Key);
  EXPECT_FALSE(up.held);
  EXPECT_FALSE(up.pressed);
  EXPECT_EQ(up.released, reads);
  EXPECT_FALSE(up.heldKeyOrTap);
}

std::string CaseName(const ::testing::TestParamInfo<ReadCase>& info) {
  static const char* const kNames[] = {
      "Jump",         "Run",   "Punch",     "Kick",         "Fire",      "ShootControl",
      "FightControl", "Dance", "SwitchGun", "ExerciseExit", "Vehicle",   "Crouch",
      "Pause",        "Rope",  "Fly",       "Land",         "AreaMagic", "LaserMagic"};
  const auto& [binding, mode, source] = info.param;
  return std::string(kNames[static_cast<int>(binding.action)]) +
         (mode == ControlMode::simple ? "_Simple" : "_Touch") + (source == Source::Key ? "_Key" : "_Button");
}

// Every action in both modes from both sources (an action without a touch button has the key only).
std::vector<ReadCase> EveryRead() {
  std::vector<ReadCase> cases;
  for (const GameActionBinding& a : kGameActions) {
    for (ControlMode mode : {ControlMode::simple, ControlMode::touch}) {
      cases.emplace_back(a, mode, Source::Key);
      if (!a.touchButton.empty()) cases.emplace_back(a, mode, Source::TouchButton);
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryAction, GameInputTest, ::testing::ValuesIn(EveryRead()), CaseName);

}  // namespace
}  // namespace tc::test
