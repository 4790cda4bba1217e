#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "game/core/TouchZones.h"
#include "kits/touch/TouchLayout.h"
#include "tests/support/ContentDataFile.h"

namespace tc::test {
namespace {

// The game shows and hides the on-foot controls by index: each named index must hold the control it is named
// after in the layout file the HUD loads, or a control switch hides the wrong button.
TEST(TouchZonesTest, EachNamedIndexHoldsItsControlInTheOnFootLayout) {
  std::string error;
  const std::optional<TouchLayout> layout =
      TouchLayout::Parse(ReadContentDataFile(kOnFootTouchLayoutFile), error);
  ASSERT_TRUE(layout) << error;
  ASSERT_EQ(static_cast<int>(layout->zones.size()), kTouchZoneCount);
  const struct {
    int index;
    const char* button;
  } zones[] = {{kTouchZoneFire, "Fire1"},
               {kTouchZoneSwitchGun, "switchGun"},
               {kTouchZoneShootControl, "SwichControlShoot"},
               {kTouchZoneJump, "Jump"},
               {kTouchZoneRun, "Run"},
               {kTouchZonePunch, "punch"},
               {kTouchZoneKick, "kick"},
               {kTouchZoneRope, "Rope"},
               {kTouchZoneFightControl, "SwichControlFight"},
               {kTouchZoneDance, "Dance"},
               {kTouchZoneExerciseExit, "ExerciseExit"},
               {kTouchZoneFly, "Fly"},
               {kTouchZoneLand, "Land"},
               {kTouchZoneAreaMagic, "AreaMagic"},
               {kTouchZoneLaserMagic, "LaserMagic"}};
  for (const auto& z : zones) {
    ASSERT_GE(z.index, 0);
    ASSERT_LT(z.index, kTouchZoneCount);
    EXPECT_EQ(layout->zones[static_cast<size_t>(z.index)].button, z.button) << "zone " << z.index;
  }
  ASSERT_GT(static_cast<int>(layout->sticks.size()), kTouchStickMove);
  EXPECT_EQ(layout->sticks[kTouchStickMove].horizontal, "Horizontal");
  EXPECT_EQ(layout->sticks[kTouchStickMove].vertical, "Vertical");
}

// Each control group offers its own actions and the way to the other group, and no zone is in both.
TEST(TouchZonesTest, ShootAndFightGroupsHoldTheirButtonsAndShareNone) {
  std::string error;
  const std::optional<TouchLayout> layout =
      TouchLayout::Parse(ReadContentDataFile(kOnFootTouchLayoutFile), error);
  ASSERT_TRUE(layout) << error;
  auto buttons = [&](const auto& group) {
    std::set<std::string> names;
    for (int i : group) names.insert(layout->zones.at(static_cast<size_t>(i)).button);
    return names;
  };
  EXPECT_EQ(buttons(kShootControlZones), (std::set<std::string>{"Fire1", "switchGun", "SwichControlFight"}));
  EXPECT_EQ(buttons(kFightControlZones), (std::set<std::string>{"SwichControlShoot", "punch", "kick"}));
}

}  // namespace
}  // namespace tc::test
