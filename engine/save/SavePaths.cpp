/*
 * Builds the path from environment variables alone, without creating or checking any folder.
 */
#include "engine/save/SavePaths.h"

#include <cstdlib>
#include <string_view>

namespace tc {

std::string DefaultSavePath() {
  constexpr std::string_view kTail = "titancity/save.db";
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // An empty variable fails this test too, as its first character is the terminator.
  if (dataHome && dataHome[0] == '/') return std::string(dataHome) + "/" + std::string(kTail);
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return std::string(home) + "/.local/share/" + std::string(kTail);
  return std::string(kTail);
}

}  // namespace tc
