#pragma once
// The game's command line:
//   titancity [--headless] [--frames N] [--scene NAME|INDEX] [--save PATH] [--seed N] [--input FILE]
//             [--dump-state PATH] [--fps N] [--screenshot PATH --at-frame N] [--network online|offline|auto]
//             [--control simple|touch] [--mode chase|megaramp|shooting|racing|stunt|openworld]
//   titancity save list|get|set|delete ...   (see SaveCommand.h)
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/ControlMode.h"

namespace tc {

struct GameOptions {
  bool headless = false;
  std::optional<int64_t> frames;     // stop after this many frames
  std::optional<std::string> scene;  // name or build position; position 0 when absent
  std::optional<std::string> savePath;
  std::optional<uint32_t> seed;
  std::optional<std::string> inputTimeline;
  std::optional<std::string> dumpState;
  int fps = 60;  // frames per second of the headless clock
  std::optional<std::string> screenshot;
  std::optional<int64_t> atFrame;
  std::optional<std::string> network;  // online, offline or auto
  // The control mode every scene starts in; absent: the game's default (simple on a desktop).
  std::optional<ControlMode> control;
  // Development: the mode a game-play scene sets up instead of the open world (a kMode... of GameModes.h);
  // only with --scene GamePlay.
  std::optional<int> mode;
  bool help = false;
};

struct ParseResult {
  GameOptions options;
  std::string error;  // one line; empty when the command line is good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
const char* UsageText();

}  // namespace tc
