/*
 * Finds the data folder and reads whole files from it as unaltered bytes, reporting failure
 * through the log and an empty optional.
 */
#include "content/ContentData.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace tc {

std::string ContentData::Directory() {
  // An empty variable counts as unset.
  if (const char* dir = std::getenv("TITANCITY_DATA"); dir && *dir) return dir;
  return TC_CONTENT_DATA_DIR;
}

std::optional<std::string> ContentData::Read(std::string_view relativePath) {
  // Refuses two dots anywhere, so even a name like a..b.json fails.
  if (relativePath.find("..") != std::string_view::npos) {
    Log::Error("content data path '", relativePath, "' leaves the data folder");
    return std::nullopt;
  }
  const std::string path = Directory() + "/" + std::string(relativePath);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("cannot read content data '", path, "'");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace tc
