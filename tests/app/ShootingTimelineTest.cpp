// The example timeline of the hero's gun, run through the binary from a save: a burst from the pistol costs
// a round a shot after the first-shot delay, and with the ammunition gone the first press of fire raises the
// ammunition-out panel (the game pauses) without a shot.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"
#include "tests/support/TitancityRun.h"

namespace tc::test {
namespace {

nlohmann::json RunShooting(const TempFolder& folder, const std::vector<std::string>& saveSetUp, int frames) {
  const std::string save = folder.File("save.db");
  const std::string dump = folder.File("out.json");
  for (size_t i = 0; i + 1 < saveSetUp.size(); i += 2) {
    const RunResult set =
        Titancity({"save", "set", saveSetUp[i], saveSetUp[i + 1], "--as", "int", "--save", save});
    EXPECT_EQ(set.exitCode, 0) << set.output;
  }
  const std::string timeline = std::string(TC_SOURCE_ROOT) + "/examples/timelines/hero-shooting.txt";
  const RunResult run = Titancity({"--headless", "--scene", "GamePlay", "--save", save, "--input", timeline,
                                   "--frames", std::to_string(frames), "--dump-state", dump});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::ifstream in(dump);
  return nlohmann::json::parse(in, nullptr, false);
}

TEST(ShootingTimelineTest, ABurstFromThePistolCostsARoundAShot) {
  TempFolder folder;
  const nlohmann::json state = RunShooting(folder, {}, 300);
  ASSERT_FALSE(state.is_discarded());
  const auto& globals = state.at("globals");
  // Three seconds of fire at 0.35 s a shot, less the delay: seven or eight shots of the fresh save's twenty.
  const int ammo = globals.at("ammoCount").get<int>();
  EXPECT_GE(ammo, 20 - 9);
  EXPECT_LE(ammo, 20 - 6);
  EXPECT_TRUE(globals.at("isShootControlOn").get<bool>());
  EXPECT_FALSE(globals.at("isPause").get<bool>());
}

TEST(ShootingTimelineTest, WithNoAmmunitionFireRaisesTheOutPanelAndPauses) {
  TempFolder folder;
  const nlohmann::json state = RunShooting(folder, {"Ammo", "0"}, 70);
  ASSERT_FALSE(state.is_discarded());
  const auto& globals = state.at("globals");
  EXPECT_EQ(globals.at("ammoCount").get<int>(), 0);
  EXPECT_TRUE(globals.at("isPause").get<bool>()) << "the panel stops the game";
  EXPECT_FALSE(globals.at("runOnFire").get<bool>()) << "no shot, nobody flees";
}

}  // namespace
}  // namespace tc::test
