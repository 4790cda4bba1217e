/*
 * Checks ParseCommandLine from both sides. The first test feeds it valid arguments and reads the
 * resulting options; the second runs a table of bad arguments and compares the error text exactly.
 * An empty error string stands for success, so any change to a message's wording has to be made in
 * the table too.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "game/core/GameModes.h"

namespace tc::test {
namespace {

TEST(CommandLineTest, ReadsEveryOption) {
  ParseResult r = ParseCommandLine({"--headless", "--frames", "120", "--scene", "GamePlay", "--save",
                                    "/tmp/s.db", "--seed", "42", "--input", "in.txt", "--dump-state",
                                    "d.json", "--fps", "30", "--network", "offline", "--control", "touch"});
  // An assert rather than an expect: after a failed parse the checks on the options below would
  // only add noise.
  ASSERT_EQ(r.error, "");
  const GameOptions& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 120);
  EXPECT_EQ(o.scene, "GamePlay");
  EXPECT_EQ(o.savePath, "/tmp/s.db");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.inputTimeline, "in.txt");
  EXPECT_EQ(o.dumpState, "d.json");
  EXPECT_EQ(o.fps, 30);
  EXPECT_EQ(o.network, "offline");
  EXPECT_EQ(o.control, ControlMode::touch);
  EXPECT_EQ(ParseCommandLine({"--control", "simple"}).options.control, ControlMode::simple);
  EXPECT_TRUE(ParseCommandLine({}).error.empty());
  // The lowest frame accepted; the table in the next test shows 0 being refused.
  EXPECT_EQ(ParseCommandLine({"--screenshot", "s.png", "--at-frame", "1"}).options.atFrame, 1);
  // The control option can be empty, which keeps "not given" distinct from either real choice.
  EXPECT_FALSE(ParseCommandLine({}).options.control) << "no choice: the game's own default";
  // This line and the next give --mode after and before --scene, so the check that ties them
  // together cannot depend on their order.
  EXPECT_EQ(ParseCommandLine({"--scene", "GamePlay", "--mode", "racing"}).options.mode, kModeRacing);
  EXPECT_EQ(ParseCommandLine({"--mode", "stunt", "--scene", "GamePlay"}).options.mode, kModeStunt);
  EXPECT_FALSE(ParseCommandLine({"--scene", "GamePlay"}).options.mode) << "the menu's own flow";
}

TEST(CommandLineTest, BadOptionsGiveOneClearLine) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // Each row pairs arguments with the whole expected message. 4294967296 is 2^32, one more than a
  // 32-bit seed can hold. After --scene, "--headless" counts as a missing value, while "-3" after
  // --frames is taken as a value and refused. "-h" and "--help" are one option, so giving both is
  // a repeat. The rows of 1 << 20 characters expect the first 80 in quotes, followed by the full
  // size of 1048576 bytes.
  const Case cases[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"--frames"}, "--frames needs a number of frames"},
      {{"--frames", "ten"}, "--frames needs a whole number of frames from 1, not 'ten'"},
      {{"--frames", "0"}, "--frames needs a whole number of frames from 1, not '0'"},
      {{"--frames", "-3"}, "--frames needs a whole number of frames from 1, not '-3'"},
      // Frames count from 1: a picture of frame 0 would never be taken.
      {{"--screenshot", "s.png", "--at-frame", "0"},
       "--at-frame needs a whole number of frames from 1, not '0'"},
      {{"--fps", "0"}, "--fps needs a frame rate from 1 to 1000, not '0'"},
      {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295, not '4294967296'"},
      {{"--scene", "--headless"}, "--scene needs a scene name or build position"},
      {{"--network", "maybe"}, "--network needs online, offline or auto, not 'maybe'"},
      {{"--at-frame", "5"}, "--at-frame goes with --screenshot"},
      {{"--control"}, "--control needs simple or touch"},
      {{"--control", "gamepad"}, "--control needs simple or touch, not 'gamepad'"},
      {{"--control", "Touch"}, "--control needs simple or touch, not 'Touch'"},
      // The flow through the menu always lands in the open world: another mode is for the game-play scene.
      {{"--mode", "racing"}, "--mode goes with --scene GamePlay"},
      {{"--scene", "Racing", "--mode", "racing"}, "--mode goes with --scene GamePlay"},
      {{"--scene", "GamePlay", "--mode", "fight"},
       "--mode needs chase, megaramp, shooting, racing, stunt or openworld, not 'fight'"},
      // Which of two values did the script mean? Refused, as the save tool does.
      {{"--frames", "5", "--frames", "6"}, "--frames given twice"},
      {{"--headless", "--seed", "1", "--headless"}, "--headless given twice"},
      {{"--save", "a.db", "--save", "a.db"}, "--save given twice"},
      {{"--screenshot", "a.png", "--at-frame", "2", "--at-frame", "3"}, "--at-frame given twice"},
      {{"-h", "--help"}, "--help given twice"},
      // What the user typed is quoted short and with its control bytes spelled out.
      {{"--control", "\x1b[2J\x1b]0;owned\x07"},
       "--control needs simple or touch, not '\\x1B[2J\\x1B]0;owned\\x07'"},
      {{"--fps", std::string(1 << 20, '9')},
       "--fps needs a frame rate from 1 to 1000, not '" + std::string(80, '9') + "'... (1048576 bytes)"},
      {{std::string(1 << 20, '-')}, "unknown option '" + std::string(80, '-') + "'... (1048576 bytes)"},
  };
  for (const auto& c : cases) {
    // Names the failing row by its first argument, cut to 40 characters because one row's argument
    // is a megabyte long. front() needs at least one argument, so a row with an empty list cannot
    // go in this table.
    SCOPED_TRACE(c.args.front().substr(0, 40));
    const std::string error = ParseCommandLine(c.args).error;
    EXPECT_EQ(error, c.error);
    // Holds the message to a single line even if a row's expected text were to contain a line
    // break.
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

}  // namespace
}  // namespace tc::test
