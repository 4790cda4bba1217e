#pragma once
// Starts the game from parsed options and runs its main loop until the frame count is reached, the game
// quits or the process is asked to stop (SIGINT, SIGTERM, SIGHUP). Returns the process exit code: 0 for a
// finished run, 1 when an output (the dump, the screenshot) could not be written, 2 for a bad start (an
// option, a scene, an input file, an output folder), 128 + the signal's number for a run stopped by one.
// A stopped run ends its frame and shuts down as a finished one does: the state dump is written and the save
// flushed.
#include "app/CommandLine.h"

namespace tc {

int RunGame(const GameOptions& options);
// Dispatches `titancity save ...` or the game itself.
int Main(int argc, char** argv);

}  // namespace tc
