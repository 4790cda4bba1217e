#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace tc::test {
namespace {

TEST(CommandLineTest, ReadsEveryOption) {
  ParseResult r = ParseCommandLine({"--headless", "--frames", "120", "--scene", "GamePlay", "--save",
                                    "/tmp/s.db", "--seed", "42", "--input", "in.txt", "--dump-state",
                                    "d.json", "--fps", "30", "--network", "offline", "--control", "touch"});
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
  EXPECT_FALSE(ParseCommandLine({}).options.control) << "no choice: the game's own default";
}

TEST(CommandLineTest, BadOptionsGiveOneClearLine) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const Case cases[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"--frames"}, "--frames needs a number of frames"},
      {{"--frames", "ten"}, "--frames needs a whole number of frames, not 'ten'"},
      {{"--frames", "0"}, "--frames needs a whole number of frames, not '0'"},
      {{"--frames", "-3"}, "--frames needs a whole number of frames, not '-3'"},
      {{"--fps", "0"}, "--fps needs a frame rate from 1 to 1000, not '0'"},
      {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295, not '4294967296'"},
      {{"--scene", "--headless"}, "--scene needs a scene name or build position"},
      {{"--network", "maybe"}, "--network needs online, offline or auto, not 'maybe'"},
      {{"--at-frame", "5"}, "--at-frame goes with --screenshot"},
      {{"--control"}, "--control needs simple or touch"},
      {{"--control", "gamepad"}, "--control needs simple or touch, not 'gamepad'"},
      {{"--control", "Touch"}, "--control needs simple or touch, not 'Touch'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.front());
    const std::string error = ParseCommandLine(c.args).error;
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

}  // namespace
}  // namespace tc::test
