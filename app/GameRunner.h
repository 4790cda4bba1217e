#pragma once
// Starts the game from parsed options and runs its main loop until the frame count is reached, the game
// quits or the process is asked to stop (SIGINT, SIGTERM). Returns the process exit code.
#include "app/CommandLine.h"

namespace tc {

int RunGame(const GameOptions& options);
// Dispatches `titancity save ...` or the game itself.
int Main(int argc, char** argv);

}  // namespace tc
