// Runs the real binary, as a player's script or CI would.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/support/TempFolder.h"
#include "tests/support/TitancityRun.h"

namespace tc::test {
namespace {

namespace fs = std::filesystem;

// The binary started in the background with its output on a pipe, for tests that act while it runs. The
// time limits only keep a broken build from hanging the suite; nothing waits on the clock to be right.
class RunningGame {
 public:
  explicit RunningGame(const std::vector<std::string>& args) {
    std::vector<std::string> words = {TC_TITANCITY_BINARY};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[1], STDOUT_FILENO);
      dup2(fds[1], STDERR_FILENO);
      close(fds[0]);
      close(fds[1]);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(fds[1]);
    out_ = fds[0];
  }
  ~RunningGame() {
    if (pid_ > 0 && exitCode_ == kRunning) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
  }
  RunningGame(const RunningGame&) = delete;
  RunningGame& operator=(const RunningGame&) = delete;

  // Reads the output until it holds text; false when the game ends or stays silent for a minute first.
  bool WaitFor(const std::string& text) {
    while (output_.find(text) == std::string::npos) {
      if (!ReadSome(60000)) return false;
    }
    return true;
  }
  // Sends the signal and waits for the exit: the exit code, or -1 for a game killed by a signal.
  int Stop(int signal) {
    kill(pid_, signal);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < deadline) {
      ReadSome(100);  // keeps the pipe drained so the game never blocks on its log
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return exitCode_;
      }
    }
    return kRunning;
  }
  const std::string& output() const { return output_; }

 private:
  static constexpr int kRunning = -2;

  bool ReadSome(int timeoutMs) {
    pollfd p{out_, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return false;
    char buffer[4096];
    const ssize_t n = read(out_, buffer, sizeof buffer);
    if (n <= 0) return false;
    output_.append(buffer, static_cast<size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  int exitCode_ = kRunning;
  std::string output_;
};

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
  std::ofstream(Path("axis.txt")) << "0.5 axis Horizontal -3.4e38\n0.5 axis Vertical -3.4e38\n";
  // Not a timeline at all: a binary's first "line" is a megabyte with control bytes in it.
  std::ofstream(Path("binary.bin"), std::ios::binary) << "\x7f"
                                                         "ELF\x02\x01\x1b[2J"
                                                      << std::string(1 << 20, 'A');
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
      {{"--headless", "--input", Path("axis.txt")}, "bad axis value '-3.4e38' (expected -1..1)"},
      {{"--headless", "--input", Path("binary.bin")}, "bad time '\\x7FELF\\x02\\x01\\x1B[2JAAAA"},
      {{"--headless", "--scene", "\x1b]0;owned\x07"}, "no scene '\\x1B]0;owned\\x07'"},
      {{"--headless", "--frames", "3"}, "--frames given twice"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--save", Path("s.db"), "--frames", "5"});
    const RunResult run = Titancity(args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    EXPECT_LT(run.output.size(), 400u) << "a short line, whatever the input";
    EXPECT_EQ(std::count_if(run.output.begin(), run.output.end(),
                            [](char ch) { return static_cast<unsigned char>(ch) < 0x20 && ch != '\n'; }),
              0)
        << "no control byte reaches the terminal";
  }
}

// The save tool echoes keys, values, options and paths the same way: short, escaped, one line.
TEST_F(HeadlessRunTest, TheSaveToolQuotesWhatItEchoesShortAndEscaped) {
  const std::string save = Path("s.db");
  ASSERT_EQ(Titancity({"save", "set", "coins", "5", "--as", "int", "--save", save}).exitCode, 0);
  const std::string huge(100000, 'k');  // an argument may hold at most 128 KiB
  const std::string cut = "\"" + std::string(80, 'k') + "\"... (100000 bytes)";
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  const Case cases[] = {
      {{"get", huge, "--save", save}, "no key " + cut + " in \"" + save + "\""},
      {{"delete", "\x1b[2J", "--save", save}, "no key \"\\x1B[2J\" in"},
      {{"set", "coins", huge, "--as", "int", "--save", save}, cut + " is not a valid int"},
      {{"get", "coins", "--as", "\x1b]0;x\x07", "--save", save}, "unknown type \"\\x1B]0;x\\x07\" for --as"},
      {{"--\x1b[31m", "--save", save}, "unknown option \"--\\x1B[31m\""},
      {{"sh\x1bow", "--save", save}, "unknown subcommand \"sh\\x1Bow\""},
      {{"list", "--save", Path("no\x1b.db")}, "no save file at \"" + Path("no") + "\\x1B.db\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says.substr(0, 60));
    std::vector<std::string> args = {"save"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult run = Titancity(args);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output.substr(0, 300);
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output.substr(0, 300);
    EXPECT_LT(run.output.size(), 400u);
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

// Found before the run, not after it: one error line, exit code 2, and the save not even opened.
TEST_F(HeadlessRunTest, AnOutputThatCannotBeWrittenStopsTheRunBeforeItStarts) {
  fs::create_directories(Path("folder"));
  std::ofstream(Path("file")) << "x";
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  const Case cases[] = {
      {{"--headless", "--dump-state", Path("no/such/dir/d.json")},
       "cannot write state dump '" + Path("no/such/dir/d.json") + "': there is no folder '" +
           Path("no/such/dir") + "'"},
      {{"--headless", "--dump-state", Path("folder")},
       "cannot write state dump '" + Path("folder") + "': it is a folder"},
      {{"--headless", "--dump-state", Path("file/d.json")},
       "cannot write state dump '" + Path("file/d.json") + "': '" + Path("file") + "' is not a folder"},
      {{"--screenshot", Path("no/such/dir/s.png")},
       "cannot write screenshot '" + Path("no/such/dir/s.png") + "': there is no folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--save", Path("s.db"), "--frames", "2"});
    const RunResult run = Titancity(args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    EXPECT_FALSE(fs::exists(Path("s.db"))) << "the run never started";
  }
}

// A stopped run shuts down as a finished one does, and says how it ended the shell's way (128 + N).
TEST_F(HeadlessRunTest, ASignalEndsTheFrameWritesTheDumpFlushesTheSaveAndExits128PlusIt) {
  // The warning at 0.5 s tells the test that the run is under way, well past the first-start gift.
  std::ofstream(Path("marker.txt")) << "0.5 click RunIsUnderWay\n";
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    const std::string save = Path((std::to_string(signal) + ".db").c_str());
    const std::string dump = Path((std::to_string(signal) + ".json").c_str());
    RunningGame game({"--headless", "--scene", "GamePlay", "--frames", "100000000", "--save", save,
                      "--dump-state", dump, "--input", Path("marker.txt")});
    ASSERT_TRUE(game.WaitFor("RunIsUnderWay")) << game.output();
    EXPECT_EQ(game.Stop(signal), 128 + signal) << game.output();
    std::ifstream in(dump);
    ASSERT_TRUE(in) << "no dump: " << game.output();
    const nlohmann::json state = nlohmann::json::parse(in);
    EXPECT_EQ(state["scene"], "GamePlay");
    EXPECT_GE(state["frame"].get<int>(), 30);
    EXPECT_TRUE(state["player"].contains("position"));
    // Flushed: the write-ahead log is checkpointed into the file, and what the run saved is there.
    const std::string wal = save + "-wal";
    EXPECT_EQ(fs::exists(wal) ? fs::file_size(wal) : 0u, 0u);
    EXPECT_EQ(Titancity({"save", "get", "coins", "--save", save}).output, "500\n");
  }
}

}  // namespace
}  // namespace tc::test
