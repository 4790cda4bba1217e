// Runs the real binary, as a player's script or CI would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/support/TempFolder.h"

namespace tc::test {
namespace {

namespace fs = std::filesystem;

struct RunResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr
};

std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

RunResult Titancity(const std::vector<std::string>& args) {
  std::string command = Quote(TC_TITANCITY_BINARY);
  for (const auto& a : args) command += " " + Quote(a);
  command += " 2>&1";
  RunResult run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

class HeadlessRunTest : public ::testing::Test {
 protected:
  TempFolder folder;
  std::string Path(const char* name) const { return folder.File(name); }
};

TEST_F(HeadlessRunTest, RunsFramesAndDumpsTheSharedState) {
  const RunResult run =
      Titancity({"--headless", "--frames", "120", "--save", Path("s.db"), "--dump-state", Path("d.json")});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::ifstream in(Path("d.json"));
  const nlohmann::json state = nlohmann::json::parse(in);
  EXPECT_EQ(state["frame"], 120);
  EXPECT_NEAR(state["time"].get<double>(), 2.0, 1e-4);
  EXPECT_EQ(state["scene"], "Menu") << "the start scene goes on to the menu after a second";
  EXPECT_EQ(state["globals"]["ammoCount"], 20);
  EXPECT_EQ(state["globals"]["watchVideo"], 1);
  EXPECT_TRUE(state["globals"].contains("isWorngWay"));
  EXPECT_TRUE(fs::exists(Path("s.db")));
}

// The city headless for ten seconds, as a player's script would drive it: a fresh save gets the first-start
// gift, walking moves the hero and sprinting costs stamina.
TEST_F(HeadlessRunTest, TheGamePlaySceneStartsTheOpenWorldAndTheHeroWalksAndSprints) {
  struct Case {
    const char* name;
    const char* timeline;
    float minMoved;  // m
    bool staminaSpent;
  };
  const Case cases[] = {
      {"stand", "", 0, false},
      {"walk", "0.5 key down W\n3.5 key up W\n", 4, false},
      {"sprint", "0.5 key down W\n0.5 key down Left Shift\n3.5 key up W\n3.5 key up Left Shift\n", 12, true},
  };
  std::vector<double> start;  // where the standing hero stays: the "stand" case runs first
  for (const Case& c : cases) {
    const std::string save = Path((std::string(c.name) + ".db").c_str());
    const std::string dump = Path((std::string(c.name) + ".json").c_str());
    const std::string input = Path((std::string(c.name) + ".txt").c_str());
    std::ofstream(input) << c.timeline;
    const RunResult run = Titancity({"--headless", "--scene", "GamePlay", "--frames", "600", "--save", save,
                                     "--dump-state", dump, "--input", input});
    ASSERT_EQ(run.exitCode, 0) << c.name << ": " << run.output;
    std::ifstream in(dump);
    const nlohmann::json state = nlohmann::json::parse(in);
    EXPECT_EQ(state["scene"], "GamePlay") << c.name;
    EXPECT_EQ(state["globals"]["Mode"], 6) << c.name;
    const RunResult coins = Titancity({"save", "get", "coins", "--save", save});
    EXPECT_EQ(coins.output, "500\n") << c.name;
    const RunResult gift = Titancity({"save", "get", "OneTimeMoney", "--save", save});
    EXPECT_EQ(gift.output, "1\n") << c.name;
    const auto& at = state["player"]["position"];
    if (c.minMoved == 0) {
      start = {at[0].get<double>(), at[2].get<double>()};
    } else {
      ASSERT_EQ(start.size(), 2u);
      const double moved = std::hypot(at[0].get<double>() - start[0], at[2].get<double>() - start[1]);
      EXPECT_GT(moved, c.minMoved) << c.name;
    }
    const double stamina = state["globals"]["playerStamina"].get<double>();
    if (c.staminaSpent) {
      // 3 s of sprint at 0.2 a frame, then one recovery of 10 at the 5 s mark.
      EXPECT_NEAR(stamina, 100 - 0.2 * 180 + 10, 1.0) << c.name;
    } else {
      EXPECT_GE(stamina, 100) << c.name;
    }
  }
}

TEST_F(HeadlessRunTest, ProblemsGiveOneErrorLineAndExitCodeTwo) {
  std::ofstream(Path("bad.txt")) << "0.5 key down NoSuchKey\n";
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{"--headless", "--scene", "Nowhere"}, "no scene 'Nowhere'"},
      {{"--headless", "--scene", "99"}, "no scene '99'"},
      {{"--headless", "--input", Path("missing.txt")}, "missing.txt"},
      {{"--headless", "--input", Path("bad.txt")}, "line 1"},
      {{"--headless", "--screenshot", Path("x.png")}, "--screenshot needs the renderer"},
      {{"--bogus"}, "unknown option"},
      {{"--headless", "--control", "joystick"}, "--control needs simple or touch, not 'joystick'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--save", Path("s.db"), "--frames", "5"});
    const RunResult run = Titancity(args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
  }
}

TEST_F(HeadlessRunTest, TheControlModeComesFromTheCommandLineAndDefaultsToSimple) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{}, "simple"}, {{"--control", "touch"}, "touch"}, {{"--control", "simple"}, "simple"}};
  for (const auto& [extra, mode] : cases) {
    SCOPED_TRACE(mode);
    std::vector<std::string> args = {"--headless", "--frames",     "2",           "--save",
                                     Path("s.db"), "--dump-state", Path("d.json")};
    args.insert(args.end(), extra.begin(), extra.end());
    const RunResult run = Titancity(args);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(Path("d.json"));
    EXPECT_EQ(nlohmann::json::parse(in)["control"], mode);
  }
}

TEST_F(HeadlessRunTest, AnUnwritableDumpIsAnErrorNotASilentSuccess) {
  const RunResult run = Titancity(
      {"--headless", "--frames", "2", "--save", Path("s.db"), "--dump-state", Path("no/such/dir/d.json")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("cannot write state dump"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace tc::test
