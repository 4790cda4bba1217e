// The same seed and the same input timeline give the same state, byte for byte: replays, scripted checks and
// bug reports all depend on it. Everything random or timed that joins the game must keep this test passing.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/support/TempFolder.h"
#include "tests/support/TitancityRun.h"

namespace tc::test {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

constexpr const char* kWalk = TC_SOURCE_ROOT "/examples/timelines/determinism-walk.txt";

// One fresh save per run, so every run starts from the first-start gift. An empty timeline: no input.
std::string RunOpenWorld(const TempFolder& folder, const std::string& name, const std::string& timeline) {
  const std::string dump = (folder.Path() / (name + ".json")).string();
  std::vector<std::string> args = {"--headless",
                                   "--scene",
                                   "GamePlay",
                                   "--frames",
                                   "420",
                                   "--seed",
                                   "7",
                                   "--save",
                                   (folder.Path() / (name + ".db")).string(),
                                   "--dump-state",
                                   dump};
  if (!timeline.empty()) args.insert(args.end(), {"--input", timeline});
  const RunResult run = Titancity(args);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  return ReadAll(dump);
}

TEST(DeterminismTest, TheOpenWorldReplaysTheSameFromTheSameSeedAndTimeline) {
  TempFolder folder;
  const std::string first = RunOpenWorld(folder, "first", kWalk);
  const std::string second = RunOpenWorld(folder, "second", kWalk);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, second);

  // The timeline really moved the hero, or the comparison proves nothing.
  const nlohmann::json state = nlohmann::json::parse(first);
  EXPECT_EQ(state["scene"], "GamePlay");
  const nlohmann::json still = nlohmann::json::parse(RunOpenWorld(folder, "still", ""));
  EXPECT_NE(state["player"]["position"], still["player"]["position"]) << "the timeline did not move the hero";
}

}  // namespace
}  // namespace tc::test
