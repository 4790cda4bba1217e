#include "app/OutputPath.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/QuotedText.h"

namespace tc {

std::optional<std::string> OutputPathProblem(const std::string& path) {
  namespace fs = std::filesystem;
  if (path.empty()) return "the path is empty";
  std::error_code ec;
  const auto status = fs::status(path, ec);
  if (fs::is_directory(status)) return "it is a folder";
  const fs::path parent = fs::path(path).parent_path();
  const std::string folder = parent.empty() ? "." : parent.string();
  const auto folderStatus = fs::status(folder, ec);
  if (!fs::exists(folderStatus)) return "there is no folder " + QuotedPath(folder);
  if (!fs::is_directory(folderStatus)) return QuotedPath(folder) + " is not a folder";
  // Both writers make a new file in the folder (the dump renames a temporary one over the old file).
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    return "cannot write in " + QuotedPath(folder) + " (" + std::strerror(errno) + ")";
  }
  if (fs::exists(status) && ::access(path.c_str(), W_OK) != 0) {
    return std::string("cannot write it (") + std::strerror(errno) + ")";
  }
  return std::nullopt;
}

}  // namespace tc
