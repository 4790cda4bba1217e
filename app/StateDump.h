#pragma once
// `--dump-state PATH`: the shared game state, the active scene and the player as JSON, written at exit:
//   {"scene": name, "frame": n, "time": s, "globals": {every GlobalConstant field},
//    "player": {"position": [x, y, z], "yaw": degrees}}   (player only once one exists)
#include <string>

namespace tc {

std::string BuildStateJson();
// Writes the file whole or not at all (temporary file, then rename). False with error set on failure.
bool WriteStateDump(const std::string& path, std::string& error);

}  // namespace tc
