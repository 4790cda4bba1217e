// The walk round a block, run through the binary from a fresh save as a tester would run it: the hero
// comes back to where he started, having kept to the sidewalks, and the dump's traffic counts show the
// people spawned round him, never more than the cap of 8.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/TempFolder.h"
#include "tests/support/TitancityRun.h"

namespace tc::test {
namespace {

nlohmann::json RunWalk(TempFolder& folder, int frames) {
  const std::string dump = folder.File("walk.json");
  const RunResult run =
      Titancity({"--headless", "--scene", "GamePlay", "--save", folder.File("fresh.db"), "--input",
                 std::string(TC_SOURCE_ROOT) + "/examples/timelines/walk-block.txt", "--frames",
                 std::to_string(frames), "--dump-state", dump});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::ifstream in(dump);
  return nlohmann::json::parse(in, nullptr, false);
}

TEST(WalkBlockTimelineTest, TheHeroGoesRoundTheBlockAndThePeopleStayUnderTheCap) {
  TempFolder folder;
  const nlohmann::json state = RunWalk(folder, 3600);
  ASSERT_FALSE(state.is_discarded());
  const auto& p = state.at("player").at("position");
  const float x = p.at(0).get<float>(), y = p.at(1).get<float>(), z = p.at(2).get<float>();
  EXPECT_LT(std::hypot(x - -32.0f, z - -61.0f), 3.0f) << "back at the start: " << x << ", " << z;
  EXPECT_NEAR(y, 0.15f, 0.05f) << "on the sidewalk's kerb height, not in the road";

  const auto& traffic = state.at("traffic");
  const int humans = traffic.at("currentHumans").get<int>();
  EXPECT_GE(humans, 1) << "people were spawned round him";
  EXPECT_LE(humans, 8);
  const int cars = traffic.at("currentVehicles").get<int>();
  EXPECT_GE(cars, 1) << "traffic was spawned round him";
  EXPECT_LE(cars, 8);
  EXPECT_EQ(traffic.at("currentCahseVehicles").get<int>(), 0);
}

}  // namespace
}  // namespace tc::test
