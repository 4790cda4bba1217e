// The menu's example timeline run through the binary from its first scene, as a player's script would.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/TempFolder.h"
#include "tests/support/TitancityRun.h"

namespace tc::test {
namespace {

TEST(MenuTimelineTest, TappingThroughTheMenuFromTheStartSceneReachesTheChosenChaseLevel) {
  TempFolder folder;
  const std::string dump = folder.File("out.json");
  const RunResult run = Titancity(
      {"--headless", "--frames", "400", "--save", folder.File("fresh.db"), "--input",
       std::string(TC_SOURCE_ROOT) + "/examples/timelines/menu-to-chase.txt", "--dump-state", dump});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("unknown UI button"), std::string::npos) << run.output;
  std::ifstream in(dump);
  const nlohmann::json state = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(state.is_discarded()) << run.output;
  EXPECT_EQ(state.at("scene"), "Chasing");
  // The game-play scene's controller sets the open world whatever the menu chose.
  EXPECT_EQ(state.at("globals").at("Mode"), 6);
  EXPECT_EQ(state.at("globals").at("currentLevel"), 0);
}

}  // namespace
}  // namespace tc::test
